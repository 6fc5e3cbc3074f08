#pragma once
// Keyboard and gamepad play on the menus and screens: a visible focus on one
// control (a button or a slider) of the panel on top; either player's steering
// (the arrow keys, WASD, the d-pad and stick, or what the player bound on the
// CONTROLS page) moves it to the nearest control that way, confirm (Enter or
// A) presses a button, and left and right move a focused slider by one step.
// Back (Backspace or B) or pause (Escape or Start) presses the panel's way
// back; with no panel on top, pause presses the pause button (levels).
#include "platform/scene/Component.h"

namespace flail {

class Button;
class RectTransform;
class Selectable;
class Slider;

class MenuFocus : public Component {
public:
    Ref<GameObject> root;        // configured: the canvas holding the panels
    // Configured: windows that open over the panels (a daily reward, a notice), topmost first.
    std::vector<Ref<GameObject>> overlays;
    Ref<RectTransform> marker;   // configured: the frame drawn round the focused button
    Ref<Selectable> focused;
    // Pressed by Escape, B or Start: the first one shown (a panel's back or resume).
    std::vector<Ref<Button>> backButtons;
    // Pressed by Escape or Start when no panel with buttons is on top.
    Ref<Button> pauseButton;

    // Back or pause this frame (Escape or a pad's B, unless rebound).
    static bool backPressed();

    void Update() override;
    void LateUpdate() override;
    // Moves the focus by a direction (arrows: (1, 0) right, (0, 1) up).
    void move(float dx, float dy);
    void press();
    // Escape, B or Start: back out of the panel on top; else, unless by B, pause.
    void back(bool mayPause);

private:
    std::vector<Selectable*> candidates() const;
    // Left or right on a focused slider: one step its way, as a drag would end.
    bool nudgeSlider(float dx);
};

}  // namespace flail
