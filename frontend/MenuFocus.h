#pragma once
// Keyboard play on the menus: a visible focus on one button of the panel on
// top; the arrow keys move it to the nearest button that way, Enter presses it.
#include "platform/scene/Component.h"

namespace flail {

class Button;
class RectTransform;

class MenuFocus : public Component {
public:
    Ref<GameObject> root;        // configured: the canvas holding the panels
    Ref<RectTransform> marker;   // configured: the frame drawn round the focused button
    Ref<Button> focused;

    void Update() override;
    void LateUpdate() override;
    // Moves the focus by a direction (arrows: (1, 0) right, (0, 1) up).
    void move(float dx, float dy);
    void press();

private:
    std::vector<Button*> candidates() const;
};

}  // namespace flail
