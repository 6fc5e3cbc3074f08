#pragma once
// Animation-event targets: an animation that ends by hiding its object or its parent.
#include "platform/scene/Component.h"

namespace flail {

class HideOnAnimationEnd : public Component {
public:
    void disableGo();
    void disableGoParent();
};

}  // namespace flail
