#pragma once
// The on-screen joystick: a base and a knob; while a touch holds it, it feeds
// one pair of named axes with the knob's offset in [-1, 1] (0 when released).
#include <string>

#include "platform/Component.h"

namespace flail {

class Joystick : public Component {
public:
    // One flag for all joysticks: set when a touch goes down on any of them,
    // cleared when any touch on one is released. Keys and pads hold it too
    // while they steer. Game code reads and writes it.
    static inline bool ischeckPrssed = false;
};

}  // namespace flail
