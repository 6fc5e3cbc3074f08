#include "state/JoystickHold.h"

#include "platform/input/Input.h"
#include "platform/ui/Joystick.h"

namespace flail {
namespace {
void follow(bool held) { JoystickHold::held = held; }

// Once for the process, as component types register themselves: whatever
// sets up the engine, the thumb is followed.
[[maybe_unused]] const bool wired = [] {
    Joystick::onAnyTouch = follow;
    Input::onSteeringByKeysOrPad = follow;
    return true;
}();
}  // namespace
}  // namespace flail
