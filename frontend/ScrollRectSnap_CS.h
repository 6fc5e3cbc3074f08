#pragma once
// A horizontal list that, when let go, slides so that the button nearest the
// centre mark sits on it.
#include <vector>

#include "platform/scene/Component.h"

namespace flail {

class Button;
class RectTransform;

class ScrollRectSnap_CS : public Component {
public:
    Ref<RectTransform> panel;        // the row of buttons that moves
    std::vector<Ref<Button>> bttn;   // at least two: their spacing is the step
    Ref<RectTransform> center;       // marks the centre
    std::vector<float> distance;     // per button, from the centre
    bool dragging = false;
    int bttnDistance = 0;
    int minButtonNum = 0;

    void Start() override;
    void Update() override;
    void StartDrag() { dragging = true; }
    void EndDrag() { dragging = false; }
    void LerpToBttn(float target);
};

}  // namespace flail
