#pragma once
// A horizontal list that, when let go, slides so that the button nearest the
// centre mark sits on it.
#include <vector>

#include "platform/scene/Component.h"

namespace flail {

class Button;
class RectTransform;

class CentreSnapList : public Component {
public:
    Ref<RectTransform> panel;        // the row of buttons that moves
    std::vector<Ref<Button>> buttons;   // at least two: their spacing is the step
    Ref<RectTransform> center;       // marks the centre
    std::vector<float> distance;     // per button, from the centre
    bool dragging = false;
    int buttonDistance = 0;
    int minButtonNum = 0;

    void Start() override;
    void Update() override;
    void StartDrag() { dragging = true; }
    void EndDrag() { dragging = false; }
    void LerpToButton(float target);
};

}  // namespace flail
