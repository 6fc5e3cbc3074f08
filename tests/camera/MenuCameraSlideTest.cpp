// The main menu's camera slide: a fixed step per frame towards the target,
// then straight back home; the menu's panel switches start it.
#include "support/LevelFixture.h"

#include "camera/MenuCameraSlide.h"
#include "platform/core/Engine.h"
#include "platform/data/SettingsStore.h"
#include "state/SettingsKeys.h"

using namespace flail;
using namespace flail::test;

namespace {

class MenuCameraSlideTest : public LevelTest {
protected:
    MenuCameraSlide& slide() { return *FindObject("Main Camera")->GetComponent<MenuCameraSlide>(); }
    Vector3 camera() { return FindObject("Main Camera")->transform().position(); }
};

TEST_F(MenuCameraSlideTest, SlidesAStepAFrameThenJumpsBackHome) {
    build(R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
        "components": [{"type": "Camera"}, {"type": "MenuCameraSlide", "From": [0, 0, -10],
                        "To": [[10, 0, -10], [0, -4, -10]], "duration": 0.5}]}]})");
    frames(1);
    slide().PlayEffect(0);
    frames(19);
    EXPECT_TRUE(slide().playEffect);
    EXPECT_NEAR(camera().x, 9.5f, 1e-4);
    frames(1);  // the twentieth step reaches the target: home again
    EXPECT_FALSE(slide().playEffect);
    EXPECT_EQ(camera(), (Vector3{0, 0, -10}));

    slide().PlayEffect(1);
    frames(3);
    EXPECT_NEAR(camera().y, -1.5f, 1e-4);
    EXPECT_EQ(camera().x, 0);
    frames(30);
    EXPECT_EQ(camera(), (Vector3{0, 0, -10}));

    slide().PlayEffect(2);  // no such target: nothing moves
    frames(1);
    EXPECT_FALSE(slide().playEffect);
    EXPECT_EQ(camera(), (Vector3{0, 0, -10}));
}

TEST_F(MenuCameraSlideTest, TheMenuSlidesItsCameraWhenItSwitchesPanels) {
    PlayerPrefs::SetInt(Keys::FirstTimePlayGame, 1);
    PlayerPrefs::SetInt(Keys::privacyPanel, 1);
    load("Start");
    Vector3 home = camera();
    press("Canvas/GUIStart/OnePlayer");
    frames(1);
    EXPECT_TRUE(slide().playEffect);
    EXPECT_NE(camera(), home);
    frames(60);
    EXPECT_FALSE(slide().playEffect);
    EXPECT_EQ(camera(), home);
}

}  // namespace
