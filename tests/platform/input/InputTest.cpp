/*
 * Feeds keys, gamepads, named actions, axis sources and pointers to the global Input state and
 * checks what it reads back. Input arrives in two ways, by direct calls such as keyDown and
 * pointerDown or as hand-filled SDL events through internal::handleInputEvent, and both must end
 * in the same state. internal::beginInputFrame opens a frame and drops the press and release edges
 * of the one before, so a test calls it where one frame should end and the next begin. The fixture
 * hooks Input::onSteeringByKeysOrPad and logs its calls in told(), which the steering tests
 * compare with an exact run of starts and stops.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/internal/InputEvents.h"
#include "support/FlailTest.h"

namespace flail {
namespace {

// Every start and stop of steering by keys or pads told (Input::onSteeringByKeysOrPad), in order.
std::vector<bool>& told() {
    // Shared by the whole test program and kept from one test to the next, so SetUp has to empty
    // it. Being reachable without a capture, it can also be filled from the plain lambda used as
    // the hook.
    static std::vector<bool> steering;
    return steering;
}

class InputTest : public test::FlailTest {
protected:
    void SetUp() override {
        FlailTest::SetUp();
        // The pointer tests count on this size. A mouse y of 50 reads as 600 - 50 = 550, and a
        // finger at x 0.25 reads as 0.25 * 800 = 200.
        internal::setInputScreenSize(800, 600);
        told().clear();
        Input::onSteeringByKeysOrPad = [](bool steering) { told().push_back(steering); };
    }
    void TearDown() override {
        // Unhooked before the base class tears down, so nothing done to the input there is logged
        // as steering.
        Input::onSteeringByKeysOrPad = nullptr;
        FlailTest::TearDown();
    }

    // Positions are window pixels from the top left, as SDL reports them. A `which` of 0 stands
    // for an ordinary mouse; SDL_TOUCH_MOUSEID marks the mouse events that SDL makes up from
    // touches.
    static SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // Finger positions are fractions of the window, 0 to 1 from the top left, and not pixels.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // Just the keycode is filled in and the scancode stays 0, so the handler has to name the key
    // from `sym`. A `repeat` other than 0 marks the auto-repeat of a held key.
    static SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        return e;
    }
};

// --- keyboard axes ---------------------------------------------------------------

struct KeyCase {
    std::vector<std::string> keys;
    // Expected axis values. Keys give whole steps of -1, 0 or 1, so they can be compared exactly.
    float horizontal, vertical, horizontal2, vertical2;
};

// Each case holds its keys together and checks all four axes, so a key that also moves a wrong
// axis fails too.
TEST_F(InputTest, KeysDriveTheNamedAxes) {
    const std::vector<KeyCase> cases = {
        {{}, 0, 0, 0, 0},
        {{"D"}, 1, 0, 0, 0},
        {{"A"}, -1, 0, 0, 0},
        {{"W"}, 0, 1, 0, 0},
        {{"S"}, 0, -1, 0, 0},
        {{"A", "D"}, 0, 0, 0, 0},          // opposite keys cancel
        {{"W", "S", "D"}, 1, 0, 0, 0},
        {{"Right"}, 0, 0, 1, 0},
        {{"Left"}, 0, 0, -1, 0},
        {{"Up"}, 0, 0, 0, 1},
        {{"Down"}, 0, 0, 0, -1},
        {{"Left", "Right", "Up"}, 0, 0, 0, 1},
        {{"D", "Left", "S"}, 1, -1, -1, 0},  // the two pairs are independent
        {{"d", "up"}, 1, 0, 0, 1},            // names are not case-sensitive
        {{"Space", "Return"}, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // Releases the keys of the case before. Without it the D of the second case would still be
        // down in the third and cancel its A, giving 0 instead of -1.
        Input::reset();
        std::string label;
        for (const auto& k : c.keys) {
            Input::keyDown(k);
            label += k + " ";
        }
        SCOPED_TRACE("keys: " + label);
        EXPECT_EQ(Input::GetAxis("Horizontal"), c.horizontal);
        EXPECT_EQ(Input::GetAxis("Vertical"), c.vertical);
        EXPECT_EQ(Input::GetAxis("Horizontal2"), c.horizontal2);
        EXPECT_EQ(Input::GetAxis("Vertical2"), c.vertical2);
    }
}

TEST_F(InputTest, ReleasingAKeyReturnsItsAxisToRest) {
    Input::keyDown("D");
    Input::keyDown("A");
    // Both keys together read 1 - 1 = 0. Letting D go must leave -1 at once, with no new press of
    // A: the axis follows the keys still held.
    Input::keyUp("D");
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1);
    Input::keyUp("A");
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
}

// SDL names SDLK_a "A" and SDLK_UP "Up". Keys that come in as events must be found under those
// names by GetKey and by the axes alike.
TEST_F(InputTest, KeyEventsFromThePumpUseSdlKeyNames) {
    internal::beginInputFrame();
    internal::handleInputEvent(key(SDL_KEYDOWN, SDLK_a));
    internal::handleInputEvent(key(SDL_KEYDOWN, SDLK_UP));
    EXPECT_TRUE(Input::GetKey("A"));
    EXPECT_TRUE(Input::GetKey("Up"));
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1);
    EXPECT_EQ(Input::GetAxis("Vertical2"), 1);
    internal::handleInputEvent(key(SDL_KEYUP, SDLK_a));
    EXPECT_FALSE(Input::GetKey("A"));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
}

// Names are matched as SDL matches them, asked once or many times over: a
// name SDL does not know is kept as it is given.
TEST_F(InputTest, KeyNamesMatchWhateverTheirCase) {
    using Query = bool (*)(std::string_view);
    // One question about a key and its answer. Holding the query as a pointer lets held, pressed
    // and released checks share one table.
    struct Ask {
        Query query;
        const char* name;
        bool expected;
    };
    // One frame: `press` is called for each of the keys, then the questions are asked and the
    // Horizontal2 axis is read.
    struct Step {
        void (*press)(std::string_view);
        std::vector<const char*> keys;
        std::vector<Ask> asks;
        float horizontal2;
    };
    // The first step presses and the second releases, with the names spelled in another case. SDL
    // knows "left" and "Escape", so their case does not matter; "NoSuchKey" is unknown to it, so
    // "nosuchkey" must not find it.
    const std::vector<Step> steps = {
        {Input::keyDown, {"left", "Escape", "NoSuchKey"},
         {{Input::GetKeyDown, "Left", true}, {Input::GetKey, "LEFT", true}, {Input::GetKeyDown, "escape", true},
          {Input::GetKey, "NoSuchKey", true}, {Input::GetKey, "nosuchkey", false}, {Input::GetKey, "Right", false}},
         -1},
        {Input::keyUp, {"LEFT", "ESCAPE", "NoSuchKey"},
         {{Input::GetKeyUp, "left", true}, {Input::GetKey, "Left", false}, {Input::GetKey, "Escape", false},
          {Input::GetKey, "NoSuchKey", false}, {Input::GetKeyDown, "Left", false}},
         0},
    };
    // The second round repeats the same names, so an answer must not change once a name has been
    // looked up before.
    for (int round = 0; round < 2; ++round)
        for (const Step& step : steps) {
            // Drops the edges of the step before. Without it GetKeyDown("Left") could still be
            // true in the step that releases the key.
            internal::beginInputFrame();
            for (const char* key : step.keys) step.press(key);
            for (const Ask& ask : step.asks)
                EXPECT_EQ(ask.query(ask.name), ask.expected) << ask.name << ", round " << round;
            EXPECT_EQ(Input::GetAxis("Horizontal2"), step.horizontal2) << "round " << round;
        }
}

TEST_F(InputTest, KeyEdgesLastOneFrameAndRepeatsAreNoNewPress) {
    internal::beginInputFrame();
    internal::handleInputEvent(key(SDL_KEYDOWN, SDLK_SPACE));
    EXPECT_TRUE(Input::GetKeyDown("Space"));
    EXPECT_TRUE(Input::GetKey("Space"));
    EXPECT_FALSE(Input::GetKeyUp("Space"));

    internal::beginInputFrame();
    // The key has been down since the frame before, so this event must leave it held without
    // giving a second press edge.
    internal::handleInputEvent(key(SDL_KEYDOWN, SDLK_SPACE, 1));  // auto-repeat
    EXPECT_FALSE(Input::GetKeyDown("Space"));
    EXPECT_TRUE(Input::GetKey("Space"));

    internal::beginInputFrame();
    internal::handleInputEvent(key(SDL_KEYUP, SDLK_SPACE));
    EXPECT_TRUE(Input::GetKeyUp("Space"));
    EXPECT_FALSE(Input::GetKey("Space"));
    internal::beginInputFrame();
    EXPECT_FALSE(Input::GetKeyUp("Space"));
}

TEST_F(InputTest, LosingTheWindowFocusReleasesHeldKeys) {
    Input::keyDown("D");
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No key-up event is sent for D. The loss of focus alone must release it, and must also end
    // and tell the steering it began.
    internal::handleInputEvent(e);
    EXPECT_FALSE(Input::GetKey("D"));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    EXPECT_EQ(told(), (std::vector<bool>{true, false}));
}

// --- steering by keys and pads -------------------------------------------------------

TEST_F(InputTest, SteeringKeysAreToldWhenTheyStartAndStop) {
    Input::keyDown("D");
    EXPECT_TRUE(Input::steeringByKeysOrPad());
    EXPECT_EQ(told(), std::vector<bool>{true});
    // W goes down before D comes up, so the first pair of axes goes from (1, 0) to (1, 1) to (0,
    // 1) and is never at rest in between.
    Input::keyDown("W");
    Input::keyUp("D");
    EXPECT_TRUE(Input::steeringByKeysOrPad()) << "W still steers";
    EXPECT_EQ(told(), std::vector<bool>{true}) << "no start or stop in between";
    Input::keyUp("W");
    EXPECT_FALSE(Input::steeringByKeysOrPad());
    EXPECT_EQ(told(), (std::vector<bool>{true, false}));
}

TEST_F(InputTest, CancellingKeysAreNotSteering) {
    Input::keyDown("Left");
    EXPECT_EQ(told(), std::vector<bool>{true});
    // Steering is judged by the resulting axes and not by the keys held: Left and Right add up to
    // -1 + 1 = 0, so the second press ends it while both are still down.
    Input::keyDown("Right");
    EXPECT_FALSE(Input::steeringByKeysOrPad());
    EXPECT_EQ(told(), (std::vector<bool>{true, false}));
}

// Space moves no axis. Neither its press and release, nor a new frame, nor reading an axis may
// call the hook.
TEST_F(InputTest, KeysAtRestTellNothing) {
    for (int frame = 0; frame < 3; ++frame) {
        internal::beginInputFrame();
        Input::keyDown("Space");
        Input::keyUp("Space");
        Input::GetAxis("Horizontal");
    }
    EXPECT_TRUE(told().empty());
}

// --- gamepads ---------------------------------------------------------------------

TEST_F(InputTest, FirstPadLeftStickDrivesTheFirstPairWithYUp) {
    // The id 7 is the device's and says nothing about the player: as the first pad plugged in, it
    // steers player 1.
    Input::gamepadAdded(7);
    Input::gamepadAxis(7, SDL_CONTROLLER_AXIS_LEFTX, 1.f);
    Input::gamepadAxis(7, SDL_CONTROLLER_AXIS_LEFTY, -1.f);  // pushed up
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
    // SDL's stick y grows downwards and Vertical grows upwards, so the sign is turned: -1 reads as
    // 1.
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1);
    EXPECT_TRUE(Input::steeringByKeysOrPad());
    Input::gamepadAxis(7, SDL_CONTROLLER_AXIS_LEFTX, 0);
    Input::gamepadAxis(7, SDL_CONTROLLER_AXIS_LEFTY, 0);
    EXPECT_FALSE(Input::steeringByKeysOrPad());
    EXPECT_EQ(told(), (std::vector<bool>{true, false}));
}

TEST_F(InputTest, StickDeadZone) {
    Input::gamepadAdded(1);
    struct Case { float raw, expected; };
    // The expected values fit a dead zone of 0.2 with the rest stretched to the full range: 0.6
    // gives (0.6 - 0.2) / (1 - 0.2) = 0.5, and 1 still gives 1. So the axis leaves 0 without a
    // jump at the edge of the zone.
    for (Case c : {Case{0.1f, 0}, Case{-0.19f, 0}, Case{0.6f, 0.5f}, Case{-0.6f, -0.5f}, Case{1.f, 1.f}}) {
        Input::gamepadAxis(1, SDL_CONTROLLER_AXIS_LEFTX, c.raw);
        EXPECT_NEAR(Input::GetAxis("Horizontal"), c.expected, 1e-5) << "raw " << c.raw;
    }
    // The last case left the stick fully pushed, so steering was on. Coming back to 0.1 is inside
    // the dead zone and must end it, though the raw value is not 0.
    Input::gamepadAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 0.1f);
    EXPECT_FALSE(Input::steeringByKeysOrPad()) << "a stick resting off centre does not steer";
}

// With one pad plugged in, its right stick serves the second pair. The y of 1 is a push down and
// so reads -1.
TEST_F(InputTest, SinglePadRightStickDrivesTheSecondPair) {
    Input::gamepadAdded(1);
    Input::gamepadAxis(1, SDL_CONTROLLER_AXIS_RIGHTX, -1.f);
    Input::gamepadAxis(1, SDL_CONTROLLER_AXIS_RIGHTY, 1.f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal2"), -1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical2"), -1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
}

TEST_F(InputTest, SecondPadLeftStickDrivesTheSecondPair) {
    Input::gamepadAdded(1);
    // From here the second pair belongs to the left stick of pad 2, and the right stick of pad 1
    // gives it up.
    Input::gamepadAdded(2);
    Input::gamepadAxis(1, SDL_CONTROLLER_AXIS_RIGHTX, 1.f);  // no longer the second pair
    EXPECT_EQ(Input::GetAxis("Horizontal2"), 0);
    Input::gamepadAxis(2, SDL_CONTROLLER_AXIS_LEFTX, 1.f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal2"), 1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);

    // Unplugging the first pad leaves the second player's pad steering the
    // second player: mid-fight it must not take over the other fighter.
    Input::gamepadRemoved(1);
    EXPECT_EQ(Input::gamepadCount(), 1);
    // Pad 2 sends nothing new after the removal, so the value it had before must have been kept.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal2"), 1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
}

// A pad plugged in takes the first player without one, at any time, and keeps
// it; a third pad steers nobody, and takes the place a leaving pad frees.
TEST_F(InputTest, APluggedPadTakesTheFirstFreePlayer) {
    Input::gamepadAdded(1, "Pad One");
    Input::gamepadAdded(2, "Pad Two");
    Input::gamepadAdded(3, "Pad Three");
    EXPECT_EQ(Input::gamepadPlayer(1), 1);
    EXPECT_EQ(Input::gamepadPlayer(2), 2);
    // 0 means that the pad has no player.
    EXPECT_EQ(Input::gamepadPlayer(3), 0);
    EXPECT_EQ(Input::gamepadName(2), "Pad Two");

    Input::gamepadRemoved(1);
    EXPECT_EQ(Input::gamepadName(1), "");
    EXPECT_FALSE(Input::hasGamepad(1));
    // Pad 3 was plugged in earlier, yet the place freed by pad 1 goes to pad 4: a free player is
    // handed out when a pad is plugged in.
    Input::gamepadAdded(4, "Pad Four");
    EXPECT_EQ(Input::gamepadPlayer(4), 1) << "the first free player, not the end of the line";
    EXPECT_EQ(Input::gamepadPlayer(2), 2);
    Input::gamepadAxis(4, SDL_CONTROLLER_AXIS_LEFTX, -1.f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1);
    Input::gamepadAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 1.f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1) << "a pad without a player steers nobody";
    EXPECT_EQ(Input::GetAxis("Horizontal2"), 0);
}

// --- named actions -----------------------------------------------------------------

TEST_F(InputTest, AReboundActionSteersItsAxisAtOnce) {
    // Rebinds the negative side of Horizontal. The new binding replaces both the key and the pad
    // button, so neither A nor the d-pad's left may steer that side afterwards.
    Input::bindAction("Horizontal-", {"j", PadButton::X, 1});
    // The key is given as "j" and read back in SDL's own spelling, "J".
    EXPECT_EQ(Input::actionBinding("Horizontal-").key, "J");
    Input::keyDown("A");
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0) << "the old key no longer steers";
    Input::keyUp("A");
    Input::keyDown("J");
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1);
    EXPECT_TRUE(Input::steeringByKeysOrPad());
    // J must be up before the pad is tried, or the axis would read -1 whatever the pad does.
    Input::keyUp("J");

    // The pad button is read on the first player's pad only.
    Input::gamepadAdded(1);
    Input::gamepadAdded(2);
    Input::gamepadButton(2, PadButton::X, true);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    Input::gamepadButton(1, PadButton::X, true);
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1);
    // Direction 2 is left. It goes down before X comes up, so if the d-pad were still bound the
    // axis would stay at -1.
    Input::gamepadDpad(1, 2, true);
    Input::gamepadButton(1, PadButton::X, false);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0) << "the d-pad's left was given up for X";
}

TEST_F(InputTest, ActionsReadTheirKeyAndTheirPlayersPad) {
    // The last field is the player whose pad counts, with 0 for any pad. That is why the second
    // pad's A confirms while its Y does not boost.
    Input::bindAction("Confirm", {"Return", PadButton::A, 0});
    Input::bindAction("Boost", {"1", PadButton::Y, 1});
    Input::gamepadAdded(1);
    Input::gamepadAdded(2);
    internal::beginInputFrame();
    Input::gamepadButton(2, PadButton::A, true);
    Input::gamepadButton(2, PadButton::Y, true);
    EXPECT_TRUE(Input::GetActionDown("Confirm")) << "any pad confirms";
    EXPECT_FALSE(Input::GetActionDown("Boost")) << "only the first player's pad boosts";
    // An assertion that stops the test, since the next lines look into the result and need one to
    // be there.
    ASSERT_TRUE(Input::padButtonPressedThisFrame());
    // Both A and Y went down in this frame; A went down first and is the one reported, along with
    // the player of its pad.
    EXPECT_EQ(Input::padButtonPressedThisFrame()->button, PadButton::A);
    EXPECT_EQ(Input::padButtonPressedThisFrame()->player, 2);
    internal::beginInputFrame();
    // A was not let go, so the action is still held in the new frame although its press edge is
    // gone.
    EXPECT_TRUE(Input::GetAction("Confirm"));
    EXPECT_FALSE(Input::GetActionDown("Confirm")) << "a press lasts one frame";
    Input::keyDown("1");
    EXPECT_TRUE(Input::GetActionDown("Boost"));
    EXPECT_EQ(Input::keyPressedThisFrame(), "1");
    // An action that was never bound reads as not held.
    EXPECT_FALSE(Input::GetAction("Nothing bound"));
}

TEST_F(InputTest, PadButtonNamesReadBack) {
    // Goes through each value below Count, so a new button is covered without a change here. Two
    // buttons sharing a name could not both read back.
    for (int i = 0; i < int(PadButton::Count); ++i) {
        auto button = PadButton(i);
        EXPECT_EQ(padButtonNamed(padButtonName(button)), button) << padButtonName(button);
    }
    // A name that belongs to no button gives no value, rather than some default button.
    EXPECT_EQ(padButtonNamed("Triangle"), std::nullopt);
    EXPECT_EQ(padButtonNamed(""), std::nullopt);
}

// --- rumble ---------------------------------------------------------------------------

TEST_F(InputTest, RumbleReachesThePadOfThePlayerConcerned) {
    Input::rumble(1, 1, 0.2f);  // no pad: nothing to do, nothing breaks
    Input::gamepadAdded(1);
    Input::gamepadAdded(2);
    // The arguments are the player, the strength and the time.
    Input::rumble(2, 0.6f, 0.2f);
    EXPECT_EQ(Input::gamepadRumbles(1), 0);
    EXPECT_EQ(Input::gamepadRumbles(2), 1);
    Input::rumble(1, 0.6f, 0);  // no time, no rumble
    // Player 3 has no pad. The counts below stay at 0 and 1, so the request was neither carried
    // out nor passed on to another player's pad.
    Input::rumble(3, 1, 0.2f);
    EXPECT_EQ(Input::gamepadRumbles(1), 0);
    EXPECT_EQ(Input::gamepadRumbles(2), 1);
}

TEST_F(InputTest, DpadSteersLikeTheLeftStick) {
    // The only pad plugged in, so it steers player 1 whatever its id.
    Input::gamepadAdded(3);
    Input::gamepadDpad(3, 2, true);  // left
    Input::gamepadDpad(3, 0, true);  // up
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1);
    EXPECT_EQ(Input::GetAxis("Vertical"), 1);
}

TEST_F(InputTest, PadEventsFromThePump) {
    // Added by a direct call, so the test needs no real controller; the events below refer to it
    // by the same id.
    Input::gamepadAdded(5);
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = 5;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // The lowest value of a signed 16-bit axis, whose highest is 32767. The two ends differ by one
    // in size, and this one must still read as exactly -1.
    e.caxis.value = -32768;
    internal::handleInputEvent(e);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1);

    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 5;
    internal::handleInputEvent(removed);
    EXPECT_EQ(Input::gamepadCount(), 0);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    EXPECT_EQ(told(), (std::vector<bool>{true, false})) << "unplugging a deflected pad ends its steering";
}

// --- axis sources -------------------------------------------------------------------

TEST_F(InputTest, AxisWithNothingRegisteredReadsZero) {
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    EXPECT_EQ(Input::GetAxis("Vertical2"), 0);
    // A name that no key, pad or source feeds reads as 0 and is no error.
    EXPECT_EQ(Input::GetAxis("Fire1"), 0);
    EXPECT_EQ(Input::GetAxis(""), 0);
}

TEST_F(InputTest, StrongestSourceWins) {
    // The addresses of these two serve as owner marks for adding and removing sources; their
    // values are not used. The sources refer to the locals `a` and `b`, so they must be removed
    // before the test returns.
    int joystickA = 0, joystickB = 0;
    float a = 0.3f, b = -0.8f;
    Input::addAxisSource("Horizontal", &joystickA, [&] { return a; });
    Input::addAxisSource("Horizontal", &joystickB, [&] { return b; });
    // Strength is the size without the sign: 0.8 beats 0.3, and the winner keeps its sign. Sources
    // are not added up, which would give -0.5.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.8f);
    a = 0.9f;  // read live, every call
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.9f);
    Input::keyDown("A");
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1);
    Input::keyUp("A");
    // With `a` at 0.9 this source would still win, so reading -0.8 below shows that it is gone and
    // the other one stays.
    Input::removeAxisSources(&joystickA);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.8f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0) << "sources feed only their own axis";
    Input::removeAxisSources(&joystickB);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
}

TEST_F(InputTest, SourceValuesAreClampedAndNanIgnored) {
    int owner = 0;
    Input::addAxisSource("Vertical2", &owner, [] { return 3.f; });
    EXPECT_EQ(Input::GetAxis("Vertical2"), 1);
    // The first source has to go before the next is added, or its clamped 1 would win and hide
    // what becomes of the NaN.
    Input::removeAxisSources(&owner);
    Input::addAxisSource("Vertical2", &owner, [] { return std::nanf(""); });
    EXPECT_EQ(Input::GetAxis("Vertical2"), 0);
}

// --- pointers ------------------------------------------------------------------------

TEST_F(InputTest, MouseIsThePrimaryPointerWithBottomLeftOrigin) {
    internal::beginInputFrame();
    internal::handleInputEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 50));
    EXPECT_TRUE(Input::pointerHeld());
    EXPECT_TRUE(Input::pointerPressedThisFrame());
    EXPECT_EQ(Input::pointerPosition(), Vector2(100, 550));
    ASSERT_EQ(Input::pointers().size(), 1u);
    // The mouse is listed under the id -1, while a finger keeps the id SDL gave it.
    EXPECT_EQ(Input::pointers()[0].id, -1);

    internal::beginInputFrame();
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 300;
    // The bottom edge of the window, which reads as 600 - 600 = 0.
    motion.motion.y = 600;
    internal::handleInputEvent(motion);
    EXPECT_FALSE(Input::pointerPressedThisFrame());
    EXPECT_TRUE(Input::pointerHeld());
    EXPECT_EQ(Input::pointerPosition(), Vector2(300, 0));

    internal::beginInputFrame();
    // The release comes at a new place with no motion event before it, so its own position must be
    // taken: (310, 600 - 590) = (310, 10).
    internal::handleInputEvent(mouseButton(SDL_MOUSEBUTTONUP, 310, 590));
    EXPECT_FALSE(Input::pointerHeld());
    EXPECT_TRUE(Input::pointerReleasedThisFrame());
    EXPECT_EQ(Input::pointerPosition(), Vector2(310, 10));

    // A released pointer stays listed for the frame of its release, so that the edge can be seen,
    // and is dropped when the next frame opens.
    internal::beginInputFrame();
    EXPECT_TRUE(Input::pointers().empty());
    EXPECT_FALSE(Input::pointerReleasedThisFrame());
    EXPECT_EQ(Input::pointerPosition(), Vector2(310, 10)) << "keeps the last position";
}

TEST_F(InputTest, OtherMouseButtonsAreNoPointer) {
    internal::handleInputEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT));
    EXPECT_FALSE(Input::pointerHeld());
    EXPECT_TRUE(Input::pointers().empty());
}

TEST_F(InputTest, TouchesConvertNormalisedPositionsAndSkipSyntheticMouse) {
    internal::beginInputFrame();
    internal::handleInputEvent(finger(SDL_FINGERDOWN, 42, 0.25f, 0.5f));
    // SDL can report a touch a second time as a mouse event. Counting this one would list two
    // pointers for one finger.
    internal::handleInputEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 200, 300, SDL_TOUCH_MOUSEID));
    ASSERT_EQ(Input::pointers().size(), 1u);
    EXPECT_EQ(Input::pointers()[0].id, 42);
    // 0.25 * 800 = 200, and the y is turned over: (1 - 0.5) * 600 = 300.
    EXPECT_EQ(Input::pointerPosition(), Vector2(200, 300));
    EXPECT_TRUE(Input::pointerHeld());

    internal::handleInputEvent(finger(SDL_FINGERMOTION, 42, 1.f, 0.f));
    SDL_Event synthetic{};
    synthetic.type = SDL_MOUSEMOTION;
    synthetic.motion.which = SDL_TOUCH_MOUSEID;
    synthetic.motion.x = 5;
    synthetic.motion.y = 5;
    internal::handleInputEvent(synthetic);
    // The finger's (1, 0) is the top right corner, so (800, 600). Had the made-up motion been
    // taken, this would read (5, 595).
    EXPECT_EQ(Input::pointerPosition(), Vector2(800, 600));

    internal::handleInputEvent(finger(SDL_FINGERUP, 42, 1.f, 0.f));
    internal::handleInputEvent(mouseButton(SDL_MOUSEBUTTONUP, 800, 0, SDL_TOUCH_MOUSEID));
    EXPECT_TRUE(Input::pointerReleasedThisFrame());
    // The finger is still listed with its release edge, and the made-up mouse release has added
    // nothing.
    ASSERT_EQ(Input::pointers().size(), 1u);
}

TEST_F(InputTest, FirstTouchIsPrimaryAndAllTouchesAreListed) {
    internal::beginInputFrame();
    // Direct calls take pixels with the origin at the bottom left, the form in which positions are
    // read back, so nothing is converted.
    Input::pointerDown(1, {10, 10});
    Input::pointerDown(2, {500, 400});
    EXPECT_EQ(Input::pointers().size(), 2u);
    EXPECT_EQ(Input::pointerPosition(), Vector2(10, 10));

    internal::beginInputFrame();
    Input::pointerMove(2, {520, 410});
    EXPECT_EQ(Input::pointerPosition(), Vector2(10, 10)) << "a second finger does not move the primary";
    EXPECT_EQ(Input::pointers()[1].position, Vector2(520, 410));

    internal::beginInputFrame();
    // The released finger is still first in the list during this frame, but held state and
    // position already follow finger 2.
    Input::pointerUp(1, {12, 12});
    EXPECT_TRUE(Input::pointerHeld()) << "the remaining finger takes over";
    EXPECT_EQ(Input::pointerPosition(), Vector2(520, 410));
    ASSERT_EQ(Input::pointers().size(), 2u);
    EXPECT_TRUE(Input::pointers()[0].releasedThisFrame);

    internal::beginInputFrame();
    ASSERT_EQ(Input::pointers().size(), 1u);
    EXPECT_EQ(Input::pointers()[0].id, 2);
}

// The press and the release must be kept apart from the held state: comparing held at the start
// and end of this frame would show no change and lose the tap.
TEST_F(InputTest, TapWithinOneFrameShowsBothEdges) {
    internal::beginInputFrame();
    Input::pointerDown(9, {50, 60});
    Input::pointerUp(9, {50, 60});
    EXPECT_FALSE(Input::pointerHeld());
    EXPECT_TRUE(Input::pointerPressedThisFrame());
    EXPECT_TRUE(Input::pointerReleasedThisFrame());
    EXPECT_EQ(Input::pointerPosition(), Vector2(50, 60));
}

TEST_F(InputTest, DuplicateAndUnknownPointerEventsAreHarmless) {
    Input::pointerUp(3, {1, 1});     // never went down
    Input::pointerMove(3, {2, 2});
    EXPECT_TRUE(Input::pointers().empty());
    Input::pointerDown(3, {5, 5});
    // Drops the edge of the first press, so a press seen below could come only from the repeated
    // one.
    internal::beginInputFrame();
    Input::pointerDown(3, {6, 6});  // already down: no second pointer, no new press
    EXPECT_EQ(Input::pointers().size(), 1u);
    EXPECT_FALSE(Input::pointerPressedThisFrame());
}

}  // namespace
}  // namespace flail
