#include "frontend/MenuFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ads/AdServices.h"
#include "frontend/ControlsPage.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UIWidgets.h"
#include "state/Controls.h"

namespace flail {
namespace {
Vector2 centreOf(const Selectable& control) {
    auto* rect = control.GetComponent<RectTransform>();
    return rect ? rect->screenRect().center() : Vector2{};
}

// The buttons and sliders that can be used, in the order they are laid out.
float halfWidth(const Selectable& control) {
    auto* rect = control.GetComponent<RectTransform>();
    return rect ? rect->screenRect().width / 2 : 0;
}

void collect(Transform& at, std::vector<Selectable*>& out) {
    if (!at.gameObject().activeSelf()) return;
    Selectable* control = at.gameObject().GetComponent<Button>();
    if (!control) control = at.gameObject().GetComponent<Slider>();
    if (control && control->IsInteractable()) out.push_back(control);
    for (int i = 0; i < at.childCount(); ++i) collect(*at.GetChild(i), out);
}
}  // namespace

// An open overlay with a control is on top; else the panel on top is the last
// shown full-screen child of the canvas that holds a control that can be used.
std::vector<Selectable*> MenuFocus::candidates() const {
    std::vector<Selectable*> found;
    for (const Ref<GameObject>& overlay : overlays)
        if (overlay && overlay->activeInHierarchy()) {
            collect(overlay->transform(), found);
            if (!found.empty()) return found;
        }
    if (!root) return found;
    Transform& canvas = root->transform();
    for (int i = canvas.childCount() - 1; i >= 0 && found.empty(); --i) {
        Transform& panel = *canvas.GetChild(i);
        auto* rect = panel.gameObject().GetComponent<RectTransform>();
        bool fullScreen = rect && rect->anchorMin == Vector2{0, 0} && rect->anchorMax == Vector2{1, 1};
        if (fullScreen) collect(panel, found);
    }
    return found;
}

void MenuFocus::move(float dx, float dy) {
    std::vector<Selectable*> buttons = candidates();
    if (buttons.empty()) return;
    Selectable* current = focused.get();
    bool currentShown = current && std::find(buttons.begin(), buttons.end(), current) != buttons.end();
    if (!currentShown) {
        focused = buttons.front();
        return;
    }
    Vector2 from = centreOf(*current);
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* button : buttons) {
        if (button == current) continue;
        Vector2 d = centreOf(*button) - from;
        float along = d.x * dx + d.y * dy;
        // A slider is a wide row: up or down, across is measured to its ends,
        // so a slider below a switch is straight below it.
        float across = std::fabs(d.x * dy - d.y * dx);
        if (dx == 0 && dynamic_cast<Slider*>(button)) across = std::max(0.f, across - halfWidth(*button));
        if (along <= 1 || across > along) continue;  // only within 45 degrees of the way asked
        // The nearest row or column first, then the one most in line.
        float score = along + 0.5f * across;
        if (score < bestScore) bestScore = score, best = button;
    }
    if (best) focused = best;
}

void MenuFocus::press() {
    std::vector<Selectable*> buttons = candidates();
    if (focused && std::find(buttons.begin(), buttons.end(), focused.get()) != buttons.end()) {
        if (auto* button = dynamic_cast<Button*>(focused.get())) button->Press();
    } else if (!buttons.empty()) {
        focused = buttons.front();
    }
}

bool MenuFocus::nudgeSlider(float dx) {
    auto* slider = dynamic_cast<Slider*>(focused.get());
    if (!slider || dx == 0) return false;
    std::vector<Selectable*> shown = candidates();
    if (std::find(shown.begin(), shown.end(), slider) == shown.end()) return false;
    // A key moves the value by a twentieth of its range, or one of its own steps if that is more.
    float step = std::max(slider->step, (slider->maxValue - slider->minValue) / 18);
    if (slider->wholeNumbers) step = std::max(1.f, std::round(step));
    slider->setValue(slider->snapped(slider->value + (dx > 0 ? step : -step)));
    slider->onRelease.Invoke(slider->value);
    return true;
}

bool MenuFocus::backPressed() {
    if (ControlsPage::takesInput()) return false;
    return Controls::pressed(Control::Back) || Controls::pressed(Control::Pause);
}

namespace {
bool usable(const Ref<Button>& button) {
    return button && button->gameObject().activeInHierarchy() && button->IsInteractable();
}
}  // namespace

void MenuFocus::back(bool mayPause) {
    // A panel on top blocks pausing even if none of its back buttons is usable. The order of
    // backButtons decides which one is pressed when several are.
    if (!candidates().empty()) {
        for (const Ref<Button>& button : backButtons)
            if (usable(button)) return button->Press();
    } else if (mayPause && usable(pauseButton)) {
        pauseButton->Press();
    }
}

void MenuFocus::Update() {
    // Several screens may listen (a level's and a two-player level's): one key, one action.
    static long long handledFrame = -1;
    if (handledFrame == Time::frameCount()) return;
    // An ad on top takes the keys: nothing under it may be pressed or resumed.
    if (Ads::pageShowing()) return;
    // The CONTROLS page waiting for a key takes this frame's keys itself.
    if (ControlsPage::takesInput()) return;
    // Either player's steering moves the focus, as the player has bound it.
    auto steered = [](Control first, Control second) { return Controls::pressed(first) || Controls::pressed(second); };
    bool right = steered(Control::P1Right, Control::P2Right);
    bool left = steered(Control::P1Left, Control::P2Left);
    bool up = steered(Control::P1Up, Control::P2Up);
    bool down = steered(Control::P1Down, Control::P2Down);
    bool select = Controls::pressed(Control::Confirm);
    bool mayPause = Controls::pressed(Control::Pause);
    bool leave = mayPause || Controls::pressed(Control::Back);
    if (!(right || left || up || down || select || leave)) return;
    // During play the arrows and the pad steer the fighters: only a screen on top takes them.
    if (candidates().empty() && !(mayPause && usable(pauseButton))) return;
    handledFrame = Time::frameCount();
    if (right && !nudgeSlider(1)) move(1, 0);
    if (left && !nudgeSlider(-1)) move(-1, 0);
    if (up) move(0, 1);
    if (down) move(0, -1);
    if (select) press();
    if (leave) back(mayPause);
}

void MenuFocus::LateUpdate() {
    if (!marker) return;
    bool shown = false;
    if (focused) {  // nothing to look for until keys or a pad chose a button
        std::vector<Selectable*> buttons = candidates();
        shown = std::find(buttons.begin(), buttons.end(), focused.get()) != buttons.end();
    }
    marker->gameObject().SetActive(shown);
    if (!shown) return;
    auto* rect = focused->GetComponent<RectTransform>();
    if (!rect) return;
    Rect screen = rect->screenRect();
    Vector2 scale = marker->screenScale();
    marker->setScreenPosition(screen.center());
    if (scale.x > 0 && scale.y > 0)
        marker->sizeDelta = {screen.width / scale.x + 16, screen.height / scale.y + 16};
}

}  // namespace flail

using flail::MenuFocus;
FLAIL_COMPONENT(MenuFocus) {
    type.field("root", &MenuFocus::root);
    type.field("overlays", &MenuFocus::overlays);
    type.field("marker", &MenuFocus::marker);
    type.field("backButtons", &MenuFocus::backButtons);
    type.field("pauseButton", &MenuFocus::pauseButton);
}
