// The CONTROLS page of the options, driven by keys and a pad as a player
// would: a rebind, Escape cancelling one, a swap with its notice, RESET, the
// pads by name; and the rebound keys at work in the menus and in a fight.
#include "support/LevelFixture.h"
#include "support/MenuSaves.h"

#include "fighter/Movement.h"
#include "control/PlayerDriver.h"
#include "frontend/MenuFocus.h"
#include "platform/core/Time.h"
#include "platform/data/SettingsStore.h"
#include "platform/input/Input.h"
#include "platform/input/internal/InputEvents.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIWidgets.h"
#include "state/Controls.h"
#include "state/SettingsKeys.h"

using namespace flail;
using namespace flail::test;

namespace {

// These tests play the real "Start" and "Classic_1" scenes by sending key and pad events, then
// read the result from label texts, the stored settings, the menu focus or the hero's movement.
// The small helpers build on one another: a key or button goes down, frames run, and the labels
// are found by path under this page. Input acts only when a frame runs, so each press needs its
// step before anything is checked. The two tests of rebound keys at work set their bindings
// directly instead of going through the page.
constexpr const char* kPage = "Canvas/GUIOptions/Controls";

class ControlsPageTest : public LevelTest {
protected:
    void returningPlayer() { returningPlayerSave(); }
    // The frame runs before the new input frame begins, so events sent after step() returns belong
    // to the next frame, not to the one just played.
    void step() {
        frames(1);
        internal::beginInputFrame();
    }
    // Press and release each get a frame of their own, so one call advances two frames and the key
    // is already up when it returns.
    void key(const char* name) {
        Input::keyDown(name);
        step();
        Input::keyUp(name);
        step();
    }
    void padButton(long long pad, PadButton b) {
        Input::gamepadButton(pad, b, true);
        step();
        Input::gamepadButton(pad, b, false);
        step();
    }
    // The save is written before the scene loads, so the menu starts up with it already in place.
    void openPage() {
        returningPlayer();
        load("Start");
        press("Canvas/GUIStart/Options");
        step();
        press("Canvas/GUIOptions/Card/ControlsButton");
        step();
    }
    std::string textAt(const std::string& path) const { return objectAt(path)->GetComponent<Text>()->text; }
    // The row carries its column too: "Player1/P1_LEFT" reads
    // Canvas/GUIOptions/Controls/Player1/P1_LEFT/Key/Label.
    std::string keyShown(const char* row) const {
        return textAt(std::string(kPage) + "/" + row + "/Key/Label");
    }
    std::string padShown(const char* row) const { return textAt(std::string(kPage) + "/" + row + "/Pad/Label"); }
    std::string notice() const { return textAt(std::string(kPage) + "/Notice"); }
    // An empty name means either that nothing is focused or that StartManager has no MenuFocus;
    // StartManager itself must exist, so the Start scene has to be loaded.
    std::string focusedName() const {
        auto* focus = FindObject("StartManager")->GetComponent<MenuFocus>();
        return focus && focus->focused ? focus->focused->name() : "";
    }
};

TEST_F(ControlsPageTest, SteerLeftTakesJAndEscapeCancelsARebind) {
    openPage();
    ASSERT_TRUE(visible(kPage));
    EXPECT_FALSE(visible("Canvas/GUIOptions/Card")) << "the page replaces the options card";
    EXPECT_EQ(keyShown("Player1/P1_LEFT"), "A");
    EXPECT_EQ(padShown("Player1/P1_LEFT"), "D-PAD LEFT");

    press(std::string(kPage) + "/Player1/P1_LEFT/Key");
    step();
    EXPECT_EQ(keyShown("Player1/P1_LEFT"), "PRESS A KEY");
    key("Escape");
    EXPECT_EQ(keyShown("Player1/P1_LEFT"), "A");
    EXPECT_EQ(notice(), "Cancelled: PLAYER 1 STEER LEFT keeps A.");
    EXPECT_TRUE(visible(kPage)) << "the Escape that cancels does not also leave the page";
    EXPECT_EQ(Controls::binding(Control::P1Left).key, "A");

    press(std::string(kPage) + "/Player1/P1_LEFT/Key");
    step();
    key("J");
    EXPECT_EQ(keyShown("Player1/P1_LEFT"), "J");
    EXPECT_EQ(notice(), "PLAYER 1 STEER LEFT: J");
    // The label alone could change without being saved, so the stored value is read as well.
    EXPECT_EQ(PlayerPrefs::GetString(Keys::controlKey("P1_LEFT")), "J");

    // Escape with nothing waiting backs out of the page to the options card.
    key("Escape");
    EXPECT_FALSE(visible(kPage));
    EXPECT_TRUE(visible("Canvas/GUIOptions/Card"));
}

TEST_F(ControlsPageTest, ATakenKeyIsSwappedWithANoticeAndResetPutsTheDefaultsBack) {
    openPage();
    press(std::string(kPage) + "/Player1/P1_RIGHT/Key");
    step();
    // A is still steer left's key here and D steer right's, so the two controls trade keys and
    // neither is left without one.
    key("A");
    EXPECT_EQ(keyShown("Player1/P1_RIGHT"), "A");
    EXPECT_EQ(keyShown("Player1/P1_LEFT"), "D");
    EXPECT_EQ(notice(), "A moved from PLAYER 1 STEER LEFT, which takes D instead.");

    // A pad button, pressed on the pad.
    Input::gamepadAdded(21, "Test Pad");
    press(std::string(kPage) + "/Player1/BOOSTER_HEALTH/Pad");
    step();
    EXPECT_EQ(padShown("Player1/BOOSTER_HEALTH"), "PRESS A BUTTON");
    key("K");  // a key is no pad button: still waiting
    EXPECT_EQ(padShown("Player1/BOOSTER_HEALTH"), "PRESS A BUTTON");
    padButton(21, PadButton::X);
    EXPECT_EQ(padShown("Player1/BOOSTER_HEALTH"), "X");
    // Y was health's button, as the check after RESET shows, so strength showing Y proves that pad
    // buttons swap as keys do.
    EXPECT_EQ(padShown("Player1/BOOSTER_STRENGTH"), "Y");

    press(std::string(kPage) + "/Reset");
    step();
    EXPECT_EQ(keyShown("Player1/P1_LEFT"), "A");
    EXPECT_EQ(keyShown("Player1/P1_RIGHT"), "D");
    EXPECT_EQ(padShown("Player1/BOOSTER_HEALTH"), "Y");
    EXPECT_EQ(PlayerPrefs::GetString(Keys::controlKey("P1_RIGHT")), "D");
}

TEST_F(ControlsPageTest, ThePadsShowByNameAsTheyComeAndGo) {
    openPage();
    EXPECT_EQ(textAt(std::string(kPage) + "/Player1/Pad"), "no pad");
    Input::gamepadAdded(31, "Arcade Stick");
    step();
    EXPECT_EQ(textAt(std::string(kPage) + "/Player1/Pad"), "Arcade Stick");
    Input::gamepadAdded(32, "Second Pad");
    step();
    EXPECT_EQ(textAt(std::string(kPage) + "/Player2/Pad"), "Second Pad");
    // Taking away the first pad must not move the second one up: player 1 goes back to "no pad"
    // while player 2 keeps its own.
    Input::gamepadRemoved(31);
    step();
    EXPECT_EQ(textAt(std::string(kPage) + "/Player1/Pad"), "no pad");
    EXPECT_EQ(textAt(std::string(kPage) + "/Player2/Pad"), "Second Pad");
}

TEST_F(ControlsPageTest, AReboundKeyMovesTheMenuFocus) {
    returningPlayer();
    Controls::setKey(Control::P2Down, "K");
    Controls::setKey(Control::Confirm, "L");
    load("Start");
    realSeconds(1.2f);
    key("Down");  // arrows down is now no one's
    // Not even the first move happened, or a focused item would have a name here.
    EXPECT_EQ(focusedName(), "");
    key("K");  // the first move shows the focus
    key("K");
    EXPECT_EQ(focusedName(), "Options");
    key("L");
    EXPECT_TRUE(visible("Canvas/GUIOptions"));
}

TEST_F(ControlsPageTest, AReboundKeySteersInAFight) {
    returningPlayer();
    load("Classic_1");
    startFight();
    // This binding changes after the fight has begun, so it must take effect without loading the
    // level again.
    Controls::setKey(Control::P1Left, "J");
    Movement* movement = PlayerDriver::Instance->movement.get();
    ASSERT_NE(movement, nullptr);
    // The key is held by hand because key() would release it before the movement could be read.
    Input::keyDown("A");
    step();
    EXPECT_EQ(movement->h, 0) << "the old key no longer steers";
    Input::keyUp("A");
    Input::keyDown("J");
    step();
    // Left is -1, and the value must fall back to 0 in the frame after the release.
    EXPECT_EQ(movement->h, -1);
    Input::keyUp("J");
    step();
    EXPECT_EQ(movement->h, 0);
}

}  // namespace
