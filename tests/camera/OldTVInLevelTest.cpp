// The follow camera's glide brings the old-TV overlay of the level's HUD.
#include "support/LevelFixture.h"
#include "camera/CameraScript.h"
#include "camera/OldTVScript.h"
#include "platform/ui/UIGraphics.h"

using namespace flail;
using namespace flail::test;

// Starts a real level the way a player does, through the mission panel's play button, and checks
// that the camera's linked overlay stays hidden in the briefing and shows once the fight begins.
class OldTVInLevelTest : public LevelTest {};

TEST_F(OldTVInLevelTest, TheFirstGlideOfALevelPlaysTheOverlay) {
    load("Classic_1");
    GameObject* tv = objectAt("Canvas/OldTV");
    ASSERT_NE(tv, nullptr);
    ASSERT_TRUE(CameraScript::Instance);
    EXPECT_EQ(CameraScript::Instance->OldTV.get(), tv->GetComponent<OldTVScript>());
    frames(30);
    EXPECT_FALSE(tv->activeSelf()) << "not during the briefing";
    realSeconds(1);
    press("GUIManager/ScreensCanvas/MissionPanel/Card/PlayButton");
    bool played = false;
    // Waits up to 600 frames, ten seconds, and stops on the first active one, so that the alpha
    // below is read while the overlay is fresh.
    for (int i = 0; i < 600 && !played; ++i) {
        frames(1);
        played = tv->activeSelf();
    }
    EXPECT_TRUE(played) << "the fight starts with a glide";
    EXPECT_GT(tv->GetComponent<Image>()->color.a, 0.f);
    EXPECT_FALSE(tv->GetComponent<Image>()->raycastTarget) << "the overlay never takes a touch";
}
