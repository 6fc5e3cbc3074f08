#pragma once
// Keyboard and gamepad play on the menus and screens: a visible focus on one
// button of the panel on top; the arrow keys or the d-pad and stick move it to
// the nearest button that way, Enter or A presses it. Escape or B presses the
// panel's way back; with no panel on top, Escape or Start presses the pause
// button (levels).
#include "platform/scene/Component.h"

namespace flail {

class Button;
class RectTransform;

class MenuFocus : public Component {
public:
    Ref<GameObject> root;        // configured: the canvas holding the panels
    Ref<RectTransform> marker;   // configured: the frame drawn round the focused button
    Ref<Button> focused;
    // Pressed by Escape, B or Start: the first one shown (a panel's back or resume).
    std::vector<Ref<Button>> backButtons;
    // Pressed by Escape or Start when no panel with buttons is on top.
    Ref<Button> pauseButton;

    // Escape or a pad's B this frame.
    static bool backPressed();

    void Update() override;
    void LateUpdate() override;
    // Moves the focus by a direction (arrows: (1, 0) right, (0, 1) up).
    void move(float dx, float dy);
    void press();
    // Escape, B or Start: back out of the panel on top; else, unless by B, pause.
    void back(bool mayPause);

private:
    std::vector<Button*> candidates() const;
};

}  // namespace flail
