#pragma once
// Marks an axe's blade object; it has no behaviour of its own.
#include "platform/scene/Component.h"

namespace flail {

class AxeBladeMarker : public Component {};

}  // namespace flail
