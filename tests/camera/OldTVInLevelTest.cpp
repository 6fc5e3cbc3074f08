// The follow camera's glide brings the old-TV overlay of the level's HUD;
// with the screen flashes off neither the overlay nor the hit flash shows.
#include "camera/FollowCamera.h"
#include "camera/OldTvOverlay.h"
#include "fighter/BodyPart.h"
#include "platform/data/SettingsStore.h"
#include "platform/render/Render.h"
#include "platform/ui/UIGraphics.h"
#include "state/SettingsKeys.h"
#include "support/LevelFixture.h"

using namespace flail;
using namespace flail::test;

// Both tests load a real level and start its fight through the helper below; they differ in the
// screen flashes setting, which the second one turns off before it loads.
class OldTVInLevelTest : public LevelTest {
protected:
    // Whether the overlay shows within ten seconds of the briefing's PLAY.
    bool overlayPlaysOnceTheFightStarts(const GameObject& tv) {
        realSeconds(1);
        press("LevelScreens/ScreensCanvas/MissionPanel/Card/PlayButton");
        for (int i = 0; i < 600; ++i) {
            frames(1);
            // Returning on the first frame the overlay is active matters to the first test: it
            // reads the alpha straight afterwards and needs the fade not to have run out.
            if (tv.activeSelf()) return true;
        }
        return false;
    }
};

TEST_F(OldTVInLevelTest, TheFirstGlideOfALevelPlaysTheOverlay) {
    load("Classic_1");
    GameObject* tv = objectAt("Canvas/OldTV");
    ASSERT_NE(tv, nullptr);
    ASSERT_TRUE(FollowCamera::Instance);
    EXPECT_EQ(FollowCamera::Instance->OldTV.get(), tv->GetComponent<OldTvOverlay>());
    // Half a second with the briefing still open, since PLAY is pressed only by the helper further
    // down.
    frames(30);
    EXPECT_FALSE(tv->activeSelf()) << "not during the briefing";
    bool played = overlayPlaysOnceTheFightStarts(*tv);
    EXPECT_TRUE(played) << "the fight starts with a glide";
    EXPECT_GT(tv->GetComponent<Image>()->color.a, 0.f);
    EXPECT_FALSE(tv->GetComponent<Image>()->raycastTarget) << "the overlay never takes a touch";
}

TEST_F(OldTVInLevelTest, WithTheFlashesOffNeitherTheOverlayNorTheHitFlashShows) {
    PlayerPrefs::SetInt(Keys::SCREEN_FLASHES, 0);
    load("Classic_1");
    GameObject* tv = objectAt("Canvas/OldTV");
    ASSERT_NE(tv, nullptr);
    bool played = overlayPlaysOnceTheFightStarts(*tv);
    EXPECT_FALSE(played);

    BodyPart* part = FindObject("Player")->GetComponentInChildren<BodyPart>();
    ASSERT_NE(part, nullptr);
    // Guards front(), which is undefined on an empty vector.
    ASSERT_FALSE(part->spr.empty());
    SpriteRenderer* sprite = part->spr.front();
    Color before = sprite->color;
    part->changeColorOnHit();
    // The colour is compared on every frame, because a flash that came and went would slip past a
    // single check at the end.
    for (int i = 0; i < 20; ++i) {
        frames(1);
        ASSERT_EQ(sprite->color, before) << "frame " << i;
    }
    // No reload and no frame in between: the hit itself must pick up the changed setting.
    PlayerPrefs::SetInt(Keys::SCREEN_FLASHES, 1);
    part->changeColorOnHit();
    EXPECT_EQ(sprite->color, part->colorHit) << "on again: the next hit flashes";
}
