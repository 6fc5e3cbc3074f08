#pragma once
// Holds an interface element over a point of the world, at a size that
// follows the camera's zoom, so a label on a screen canvas reads as a world
// object (the floating hit titles).
#include "platform/scene/Component.h"

namespace flail {

class FollowWorldPoint : public Component {
public:
    Ref<Transform> target;          // the world point; default: the object of its canvas
    float unitsPerWorldUnit = 10;   // interface units that span one world unit

    void LateUpdate() override;
};

}  // namespace flail
