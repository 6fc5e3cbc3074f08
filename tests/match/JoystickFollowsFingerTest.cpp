// The level's joystick that jumps to the finger: placed once where the finger
// goes down in its half of the screen, at any window size, never taken by a
// press on another control; each finger keeps its own stick.
#include "support/LevelFixture.h"

#include "match/LevelScreens.h"
#include "platform/input/Input.h"
#include "platform/render/Window.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UISystem.h"
#include "state/MatchFlags.h"

using namespace flail;
using namespace flail::test;

namespace {

class JoystickFollowsFingerTest : public LevelTest {
protected:
    void open(int width, int height) {
        Window::Options options;
        options.headless = true;
        options.width = width;
        options.height = height;
        options.drawEveryFrame = false;  // placing and steering the stick need no pixels
        window = engine->addSubsystem(std::make_unique<Window>(options));
        ASSERT_TRUE(window->ok()) << window->error();
        engine->addSubsystem(std::make_unique<UISystem>());
    }
    Rect screenOf(const std::string& path) { return objectAt(path)->GetComponent<RectTransform>()->screenRect(); }
    Joystick& stick(const std::string& path) { return *objectAt(path)->GetComponent<Joystick>(); }
    Window* window = nullptr;
};

const char* kBase = "Canvas/GUIPlay/JoystickZone/Base";

class JoystickFollowsFingerAtWindowSizeTest : public JoystickFollowsFingerTest,
                                              public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(JoystickFollowsFingerAtWindowSizeTest, TheStickIsPlacedOnceWhereTheFingerGoesDown) {
    auto [width, height] = GetParam();
    open(width, height);
    load("Classic_1");
    startFight();
    Rect zone = screenOf(kJoystickZone);
    Rect home = screenOf(kBase);
    ASSERT_LT(zone.xMax(), float(width) / 2 + 1);  // its half of the screen

    Vector2 finger{zone.x + zone.width * 0.6f, zone.y + zone.height * 0.55f};
    Input::pointerDown(3, finger);
    frames(1);
    EXPECT_TRUE(stick(kJoystickZone).isHeld());
    EXPECT_NEAR(screenOf(kBase).center().x, finger.x, 0.5f);
    EXPECT_NEAR(screenOf(kBase).center().y, finger.y, 0.5f);
    EXPECT_NE(screenOf(kBase).center(), home.center());

    // Moving the finger steers; the base stays where it was put down.
    Input::pointerMove(3, {finger.x + home.width * 0.4f, finger.y});
    frames(2);
    EXPECT_GT(Input::GetAxis("Horizontal"), 0.5f);
    EXPECT_NEAR(screenOf(kBase).center().x, finger.x, 0.5f);

    Input::pointerUp(3, {finger.x + home.width * 0.4f, finger.y});
    frames(2);
    EXPECT_FALSE(stick(kJoystickZone).isHeld());
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    EXPECT_NEAR(screenOf(kBase).center().x, home.center().x, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(WideAndSquare, JoystickFollowsFingerAtWindowSizeTest,
                         ::testing::Values(std::pair{1280, 720}, std::pair{1024, 768}, std::pair{2100, 900}));

TEST_F(JoystickFollowsFingerTest, APressOnPauseOrABoosterNeverTakesTheStick) {
    open(1280, 720);
    for (const std::string& control : {std::string("Canvas/GUIPlay/Strength"), kPauseButton}) {
        SCOPED_TRACE(control);
        load("Classic_1");
        startFight();
        Rect home = screenOf(kBase);
        ASSERT_TRUE(visible(control));
        Vector2 at = screenOf(control).center();
        Input::pointerDown(4, at);
        frames(1);
        Input::pointerMove(4, at + Vector2{30, 20});
        frames(1);
        EXPECT_FALSE(stick(kJoystickZone).isHeld());
        EXPECT_EQ(screenOf(kBase).center(), home.center());
        Input::pointerUp(4, at);
        frames(1);
        EXPECT_FALSE(stick(kJoystickZone).isHeld());
        EXPECT_EQ(screenOf(kBase).center(), home.center());
    }
    EXPECT_TRUE(MatchFlags::pause);  // the pause button got its press
}

TEST_F(JoystickFollowsFingerTest, WithTwoPlayersEachFingerKeepsItsOwnStick) {
    open(1280, 720);
    load("2 Player");
    for (int frame = 0; frame < 6 * 60 && !screens().ready(); ++frame) frames(1);  // the countdown
    ASSERT_TRUE(screens().ready());
    const std::string second = "Canvas/CanvasPlayer2/JoystickZone2";
    Rect zone2 = screenOf(second);
    ASSERT_GT(zone2.x, 640 - 1);

    Vector2 a{300, 250}, b{zone2.x + zone2.width * 0.5f, 260};
    Input::pointerDown(1, a);
    frames(1);
    Input::pointerDown(2, b);
    frames(1);
    EXPECT_EQ(stick(kJoystickZone).pointerId(), 1);
    EXPECT_EQ(stick(second).pointerId(), 2);
    Rect base2 = screenOf(second + "/Base");
    EXPECT_NEAR(screenOf(kBase).center().x, a.x, 0.5f);
    EXPECT_NEAR(base2.center().x, b.x, 0.5f);

    // The first finger wanders into the other half: its stick follows it, the other stays.
    Input::pointerMove(1, {900, 250});
    frames(2);
    EXPECT_NEAR(screenOf(kBase).center().x, a.x, 0.5f);
    EXPECT_GT(Input::GetAxis("Horizontal"), 0.5f);
    EXPECT_EQ(Input::GetAxis("Horizontal2"), 0);
    Input::pointerUp(1, {900, 250});
    Input::pointerUp(2, b);
    frames(1);
}

// A thumb resting on the level's stick, a few pixels off where it went down,
// does not steer the fighter.
TEST_F(JoystickFollowsFingerTest, ARestingThumbDoesNotSteer) {
    open(1280, 720);
    load("Classic_1");
    startFight();
    Rect zone = screenOf(kJoystickZone);
    Rect base = screenOf(kBase);
    Vector2 finger = zone.center();
    Input::pointerDown(3, finger);
    frames(1);
    ASSERT_TRUE(stick(kJoystickZone).isHeld());
    Input::pointerMove(3, {finger.x + base.width * 0.05f, finger.y - base.width * 0.04f});
    frames(2);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
    Input::pointerMove(3, {finger.x + base.width * 0.5f, finger.y});
    frames(2);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1) << "a full push still steers all the way";
}
}  // namespace
