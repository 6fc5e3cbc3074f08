#pragma once
// A vertical list with soft limits: let go near its resting place it settles
// there; dragged past the top or bottom limit it springs back inside.
#include <vector>

#include "platform/scene/Component.h"

namespace flail {

class RectTransform;

class SpringBackList : public Component {
public:
    Ref<RectTransform> rectContainer;  // the list that moves
    bool dragging = false;
    float maxY = 0, minY = 0;
    std::vector<float> distance;  // the first entry is the resting place

    void Start() override;
    void Update() override;
    void StartDrag() { dragging = true; }
    void UnDrag() { dragging = false; }
    void LerpToButton(float target);
};

}  // namespace flail
