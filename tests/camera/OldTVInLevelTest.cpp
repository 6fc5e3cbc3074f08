// The follow camera's glide brings the old-TV overlay of the level's HUD.
#include "camera/FollowCamera.h"
#include "camera/OldTvOverlay.h"
#include "platform/ui/UIGraphics.h"
#include "support/LevelFixture.h"

using namespace flail;
using namespace flail::test;

class OldTVInLevelTest : public LevelTest {};

TEST_F(OldTVInLevelTest, TheFirstGlideOfALevelPlaysTheOverlay) {
    load("Classic_1");
    GameObject* tv = objectAt("Canvas/OldTV");
    ASSERT_NE(tv, nullptr);
    ASSERT_TRUE(FollowCamera::Instance);
    EXPECT_EQ(FollowCamera::Instance->OldTV.get(), tv->GetComponent<OldTvOverlay>());
    frames(30);
    EXPECT_FALSE(tv->activeSelf()) << "not during the briefing";
    realSeconds(1);
    press(kPlay);
    bool played = false;
    for (int i = 0; i < 600 && !played; ++i) {
        frames(1);
        played = tv->activeSelf();
    }
    EXPECT_TRUE(played) << "the fight starts with a glide";
    EXPECT_GT(tv->GetComponent<Image>()->color.a, 0.f);
    EXPECT_FALSE(tv->GetComponent<Image>()->raycastTarget) << "the overlay never takes a touch";
}
