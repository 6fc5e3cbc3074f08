// The menus and level screens with a gamepad (and the keys that match it):
// the d-pad and the stick move a visible focus, A presses, B goes back,
// Start and Escape pause a level; the two-player panels and the options panel
// reached from the start panel.
#include "support/LevelFixture.h"
#include "support/MenuSaves.h"

#include "frontend/MenuFocus.h"
#include "match/LevelScreens.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/data/SettingsStore.h"
#include "platform/input/Input.h"
#include "platform/input/internal/InputEvents.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIWidgets.h"
#include "state/MatchFlags.h"
#include "state/ModeInPlay.h"
#include "state/SettingsKeys.h"

using namespace flail;
using namespace flail::test;

namespace {

constexpr long long kPad = 11;
constexpr int kLeftStickX = 0;  // SDL's axis numbers
constexpr int kLeftStickY = 1;

class MenuGamepadTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        Input::gamepadAdded(kPad);
    }
    void returningPlayer() { returningPlayerSave(); }
    // Without a window each input frame is started here.
    void step() {
        frames(1);
        internal::beginInputFrame();
    }
    void button(PadButton b) {
        Input::gamepadButton(kPad, b, true);
        step();
        Input::gamepadButton(kPad, b, false);
        step();
    }
    void dpad(int direction) {
        Input::gamepadDpad(kPad, direction, true);
        step();
        Input::gamepadDpad(kPad, direction, false);
        step();
    }
    void flick(int axis, float value) {
        Input::gamepadAxis(kPad, axis, value);
        step();
        Input::gamepadAxis(kPad, axis, 0);
        step();
    }
    // Under an ad the pad reaches only the ad: B closes it once it can be closed.
    void closeAdByPad() {
        ASSERT_NE(adShowing(), nullptr);
        button(PadButton::B);
        EXPECT_NE(adShowing(), nullptr) << "not yet closable";
        realSeconds(3);
        button(PadButton::B);
        step();
        EXPECT_EQ(adShowing(), nullptr);
    }
    void key(const char* name) {
        Input::keyDown(name);
        step();
        Input::keyUp(name);
        step();
    }
    std::string focusedOn(const char* holder) const {
        auto* focus = FindObject(holder)->GetComponentInChildren<MenuFocus>(true);
        return focus && focus->focused ? focus->focused->name() : "";
    }
};

constexpr int kUp = 0, kDown = 1, kRight = 3;

// Every control of the options can be used without a pointer: the focus
// reaches the game-speed slider, and left and right move it and save it.
TEST_F(MenuGamepadTest, TheArrowsReachAndMoveTheGameSpeedSlider) {
    returningPlayer();
    PlayerPrefs::SetFloat(Keys::GAMESPEED, 5);
    load("Start");
    realSeconds(1.2f);
    dpad(kDown);
    dpad(kDown);
    button(PadButton::A);
    ASSERT_TRUE(visible("Canvas/GUIOptions"));
    for (int i = 0; i < 12 && focusedOn("StartManager") != "Slider"; ++i) key("Down");
    ASSERT_EQ(focusedOn("StartManager"), "Slider");
    key("Right");
    key("Right");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(Keys::GAMESPEED), 6);
    key("Left");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(Keys::GAMESPEED), 5.5f);
    EXPECT_EQ(focusedOn("StartManager"), "Slider") << "left and right stay on the slider";
    EXPECT_EQ(objectAt("Canvas/GUIOptions/Card/GameSpeed/Label")->GetComponent<Text>()->text, "gamespeed: 5.5");
}

// A window over the menu takes the keys: the daily reward's day and CLOSE.
TEST_F(MenuGamepadTest, TheDailyRewardWindowTakesTheFocus) {
    returningPlayer();
    PlayerPrefs::SetInt("Day 1", 0);
    load("Start");
    realSeconds(1.2f);
    ASSERT_TRUE(visible("DailyCanvas/WinDaily"));
    dpad(kDown);
    EXPECT_EQ(focusedOn("StartManager"), "Day1");
    EXPECT_TRUE(visible("FocusCanvas/Focus"));
    button(PadButton::A);
    EXPECT_EQ(PlayerPrefs::GetInt("Day 1"), 1) << "claimed by the pad";
}

TEST_F(MenuGamepadTest, ThePadMovesTheFocusPressesWithAAndBacksOutWithB) {
    returningPlayer();
    load("Start");
    realSeconds(1.2f);
    dpad(kDown);  // the first move only shows the focus
    EXPECT_EQ(focusedOn("StartManager"), "Play");
    EXPECT_TRUE(visible("FocusCanvas/Focus"));
    dpad(kDown);
    EXPECT_EQ(focusedOn("StartManager"), "Options");
    button(PadButton::A);
    EXPECT_TRUE(visible("Canvas/GUIOptions"));

    // In the options: down onto the music switch, A flips it at once.
    int music = PlayerPrefs::GetInt(Keys::MUSIC);
    dpad(kDown);
    EXPECT_EQ(focusedOn("StartManager"), "Switch");
    button(PadButton::A);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::MUSIC), 1 - music);

    button(PadButton::B);
    EXPECT_FALSE(visible("Canvas/GUIOptions"));
    EXPECT_TRUE(visible("Canvas/GUIStart"));

    // The left stick pushed past half way moves the focus like the d-pad.
    flick(kLeftStickY, 1.f);  // SDL's y grows downwards: this is down
    EXPECT_EQ(focusedOn("StartManager"), "Play");  // the focus was in the closed panel
    flick(kLeftStickY, 1.f);
    EXPECT_EQ(focusedOn("StartManager"), "Options");
    flick(kLeftStickX, 0.3f);  // a nudge inside the dead zone moves nothing
    EXPECT_EQ(focusedOn("StartManager"), "Options");
    flick(kLeftStickX, 1.f);
    EXPECT_EQ(focusedOn("StartManager"), "MoreGames");  // the nearest button to the right

    // B on the start panel asks before quitting, and B again stays.
    button(PadButton::B);
    EXPECT_TRUE(visible("Canvas/GUIExit"));
    button(PadButton::B);
    EXPECT_FALSE(visible("Canvas/GUIExit"));
    EXPECT_FALSE(engine->quitRequested());
}

TEST_F(MenuGamepadTest, BClosesTheJoystickSideChoiceBeforeTheOptions) {
    returningPlayer();
    load("Start");
    press("Canvas/GUIStart/Options");
    frames(1);
    press("Canvas/GUIOptions/Card/Joystick");
    frames(1);
    ASSERT_TRUE(visible("Canvas/GUIOptions/Card/JoySide"));
    button(PadButton::B);
    EXPECT_FALSE(visible("Canvas/GUIOptions/Card/JoySide"));
    EXPECT_TRUE(visible("Canvas/GUIOptions"));
    key("Escape");
    EXPECT_FALSE(visible("Canvas/GUIOptions"));
    EXPECT_TRUE(visible("Canvas/GUIStart"));
}

TEST_F(MenuGamepadTest, TheOptionsBackButtonReturnsToTheStartPanel) {
    returningPlayer();
    load("Start");
    press("Canvas/GUIStart/Options");
    frames(1);
    EXPECT_TRUE(visible("Canvas/GUIOptions/Card/GameSpeed/Slider"));
    press("Canvas/GUIOptions/Card/Back");
    frames(1);
    EXPECT_FALSE(visible("Canvas/GUIOptions"));
    EXPECT_TRUE(visible("Canvas/GUIStart"));
}

TEST_F(MenuGamepadTest, StartOrEscapePausesALevelAndBOrEscapeResumesIt) {
    returningPlayer();
    load("Classic_1");
    startFight();
    ASSERT_TRUE(screens().ready());
    button(PadButton::B);  // in the fight B is nobody's back
    EXPECT_FALSE(MatchFlags::pause);

    button(PadButton::Start);
    EXPECT_TRUE(MatchFlags::pause);
    EXPECT_TRUE(visible(kPausePanel));
    EXPECT_EQ(Time::timeScale(), 0);
    // Under the pause's interstitial the pad reaches nothing of the panel.
    Ref<LevelScreens> level = &screens();
    dpad(kUp);
    dpad(kDown);
    button(PadButton::A);
    realSeconds(1);
    EXPECT_TRUE(level) << "Restart was pressed under the ad";
    EXPECT_EQ(focusedOn("LevelScreens"), "");
    closeAdByPad();
    EXPECT_TRUE(MatchFlags::pause);
    button(PadButton::B);
    EXPECT_FALSE(MatchFlags::pause);
    EXPECT_FALSE(visible(kPausePanel));

    key("Escape");
    EXPECT_TRUE(visible(kPausePanel));
    key("Escape");
    EXPECT_FALSE(visible(kPausePanel));

    // On the pause panel the pad picks a button and A presses it.
    button(PadButton::Start);
    dpad(kUp);
    EXPECT_EQ(focusedOn("LevelScreens"), "Resume");
    EXPECT_TRUE(visible("LevelScreens/ScreensCanvas/Focus"));
    dpad(kDown);
    EXPECT_EQ(focusedOn("LevelScreens"), "Restart");
    Ref<LevelScreens> before = &screens();
    button(PadButton::A);
    realSeconds(1);
    EXPECT_FALSE(before);  // the level was loaded again
    EXPECT_EQ(SceneManager::activeSceneName(), "Classic_1");
}

TEST_F(MenuGamepadTest, StartPausesATwoPlayerFightOnceAndBResumesIt) {
    load("2 Player");
    realSeconds(6);
    ASSERT_TRUE(screens().ready());
    GameObject& pause = FindObject("SoloMode")->transform().Find("TwoPlayerPauseGame")->gameObject();
    button(PadButton::Start);
    EXPECT_TRUE(pause.activeInHierarchy());
    EXPECT_TRUE(MatchFlags::pause);
    closeAdByPad();  // the pause's interstitial
    EXPECT_TRUE(pause.activeInHierarchy());
    button(PadButton::B);
    EXPECT_FALSE(pause.activeInHierarchy());
    EXPECT_FALSE(MatchFlags::pause);
}

TEST_F(MenuGamepadTest, TheTwoPlayerPanelsLoadTheirScenes) {
    struct Case { const char* fight; const char* scene; } cases[] = {
        {"Classic", "2 Player"}, {"Boxer", "2PlayerBoxer"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fight);
        returningPlayer();
        load("Start");
        press("Canvas/GUIStart/TwoPlayers");
        frames(1);
        EXPECT_TRUE(visible("Canvas/GUIMultiplayer"));
        press("Canvas/GUIMultiplayer/Versus");
        frames(1);
        EXPECT_TRUE(visible("Canvas/GUIVersus"));
        Time::setTimeScale(0);  // the wait is in real seconds
        press(std::string("Canvas/GUIVersus/Row/") + c.fight);
        frames(1);
        EXPECT_TRUE(visible("Canvas/PanelBlock"));
        EXPECT_EQ(SceneManager::activeSceneName(), "Start");
        realSeconds(0.6f);
        EXPECT_EQ(SceneManager::activeSceneName(), c.scene);
    }
}

TEST_F(MenuGamepadTest, BBacksOutOfTheTwoPlayerPanelsOneAtATime) {
    returningPlayer();
    load("Start");
    press("Canvas/GUIStart/TwoPlayers");
    frames(1);
    press("Canvas/GUIMultiplayer/Versus");
    frames(1);
    button(PadButton::B);
    EXPECT_FALSE(visible("Canvas/GUIVersus"));
    EXPECT_TRUE(visible("Canvas/GUIMultiplayer"));
    button(PadButton::B);
    EXPECT_FALSE(visible("Canvas/GUIMultiplayer"));
    EXPECT_TRUE(visible("Canvas/GUIStart"));
    EXPECT_FALSE(visible("Canvas/GUIExit"));
}

}  // namespace
