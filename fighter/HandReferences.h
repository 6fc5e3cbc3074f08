#pragma once
// A fighter's two hand references, kept for level designers; nothing reads them.
#include "platform/scene/Component.h"

namespace flail {

class HandReferences : public Component {
public:
    Ref<GameObject> L_Hand;  // configured
    Ref<GameObject> R_Hand;  // configured
};

}  // namespace flail
