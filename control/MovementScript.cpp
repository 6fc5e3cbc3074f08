#include "control/MovementScript.h"

#include "platform/TypeRegistry.h"

using flail::MovementScript;
FLAIL_COMPONENT(MovementScript) {
    type.field("rigi2d", &MovementScript::rigi2d);
    type.field("moveSpeed", &MovementScript::moveSpeed);
    type.field("gravity", &MovementScript::gravity);
    type.field("power", &MovementScript::power);
    type.field("blocked", &MovementScript::blocked);
    type.field("timeLockControl", &MovementScript::timeLockControl);
}
