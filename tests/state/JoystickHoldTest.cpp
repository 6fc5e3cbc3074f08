// The player's thumb as the fight's damage rule reads it: one flag for both
// on-screen joysticks, and keys and pads as they start and stop steering.
#include "platform/input/Input.h"
#include "state/JoystickHold.h"
#include "support/UIFixture.h"

namespace flail::test {
namespace {

// Two 200 x 200 touch zones, lower-left corners at (100, 100) and (980, 100).
std::string stick(const std::string& name, float x) {
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
         "anchoredPosition": [)" + std::to_string(x) + R"(, 100], "sizeDelta": [200, 200]},
        {"type": "Image", "color": [1, 1, 1, 0]}, {"type": "Joystick"}]})";
}
const std::string kTwoSticks = R"({"objects": [{"name": "C", "components": [{"type": "Canvas"},
    {"type": "CanvasScaler", "uiScaleMode": "ConstantPixelSize"}], "children": [)" +
                               stick("Left", 100) + "," + stick("Right", 980) + "]}]}";

using JoystickHoldTest = UITest;

TEST_F(JoystickHoldTest, EitherJoysticksTouchTakesItUpAndEitherReleaseLetsGo) {
    build(kTwoSticks);
    EXPECT_FALSE(JoystickHold::held);
    down(1, {200, 200});
    EXPECT_TRUE(JoystickHold::held);
    down(2, {1080, 200});
    up(1, {200, 200});
    EXPECT_FALSE(JoystickHold::held) << "let go though the other joystick is still held";
    down(1, {200, 200});
    EXPECT_TRUE(JoystickHold::held);
    up(2, {1080, 200});
    EXPECT_FALSE(JoystickHold::held);
    up(1, {200, 200});
}

TEST_F(JoystickHoldTest, KeysHoldItOnlyAsTheyStartAndStopSteering) {
    Input::keyDown("D");
    EXPECT_TRUE(JoystickHold::held);
    Input::keyUp("D");
    EXPECT_FALSE(JoystickHold::held);

    JoystickHold::held = true;  // a finger on the joystick
    Input::keyDown("Space");
    Input::keyUp("Space");
    EXPECT_TRUE(JoystickHold::held) << "keys at rest leave it alone";

    Input::keyDown("D");
    JoystickHold::held = false;  // e.g. a touch lifted from the joystick
    Input::keyDown("W");         // still steering: nothing starts or stops
    EXPECT_FALSE(JoystickHold::held);
    Input::keyUp("W");
    Input::keyUp("D");
}

}  // namespace
}  // namespace flail::test
