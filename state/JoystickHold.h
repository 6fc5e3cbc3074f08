#pragma once
// The game's rule on the player's thumb: enemies take damage only while the
// joystick is held. One flag for every joystick: taken up when a touch goes
// down on any of them, let go when a touch lifts from any of them, and
// following keys and pads as they start and stop steering (the platform's
// events, wired for the process in JoystickHold.cpp). The fight sets it too:
// a fighter's set-up lets go, a reserve enemy coming in takes it up, the
// autoplay bot holds it while it touches.
#include "state/ResetOnNewMatch.h"

namespace flail {

struct JoystickHold {
    static inline bool held = false;
    FLAIL_RESET_ON_NEW_MATCH(held);
};

}  // namespace flail
