#include "frontend/MenuFocus.h"

#include <cmath>
#include <limits>

#include "platform/ads/AdServices.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UIWidgets.h"

namespace flail {
namespace {
Vector2 centreOf(const Button& button) {
    auto* rect = button.GetComponent<RectTransform>();
    return rect ? rect->screenRect().center() : Vector2{};
}

void collect(Transform& at, std::vector<Button*>& out) {
    if (!at.gameObject().activeSelf()) return;
    if (auto* button = at.gameObject().GetComponent<Button>(); button && button->IsInteractable()) out.push_back(button);
    for (int i = 0; i < at.childCount(); ++i) collect(*at.GetChild(i), out);
}
}  // namespace

// The panel on top is the last shown full-screen child of the canvas that
// holds a button that can be pressed.
std::vector<Button*> MenuFocus::candidates() const {
    std::vector<Button*> found;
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
    std::vector<Button*> buttons = candidates();
    if (buttons.empty()) return;
    Button* current = focused.get();
    bool currentShown = current && std::find(buttons.begin(), buttons.end(), current) != buttons.end();
    if (!currentShown) {
        focused = buttons.front();
        return;
    }
    Vector2 from = centreOf(*current);
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* button : buttons) {
        if (button == current) continue;
        Vector2 d = centreOf(*button) - from;
        float along = d.x * dx + d.y * dy;
        float across = std::fabs(d.x * dy - d.y * dx);
        if (along <= 1 || across > along) continue;  // only within 45 degrees of the way asked
        // The nearest row or column first, then the one most in line.
        float score = along + 0.5f * across;
        if (score < bestScore) bestScore = score, best = button;
    }
    if (best) focused = best;
}

void MenuFocus::press() {
    std::vector<Button*> buttons = candidates();
    if (focused && std::find(buttons.begin(), buttons.end(), focused.get()) != buttons.end()) focused->Press();
    else if (!buttons.empty()) focused = buttons.front();
}

bool MenuFocus::backPressed() { return Input::GetKeyDown("Escape") || Input::GetPadButtonDown(PadButton::B); }

namespace {
bool usable(const Ref<Button>& button) {
    return button && button->gameObject().activeInHierarchy() && button->IsInteractable();
}
}  // namespace

void MenuFocus::back(bool mayPause) {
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
    bool right = Input::GetKeyDown("Right") || Input::GetPadButtonDown(PadButton::Right);
    bool left = Input::GetKeyDown("Left") || Input::GetPadButtonDown(PadButton::Left);
    bool up = Input::GetKeyDown("Up") || Input::GetPadButtonDown(PadButton::Up);
    bool down = Input::GetKeyDown("Down") || Input::GetPadButtonDown(PadButton::Down);
    bool select = Input::GetKeyDown("Return") || Input::GetKeyDown("Space") || Input::GetPadButtonDown(PadButton::A);
    bool mayPause = Input::GetKeyDown("Escape") || Input::GetPadButtonDown(PadButton::Start);
    bool leave = mayPause || Input::GetPadButtonDown(PadButton::B);
    if (!(right || left || up || down || select || leave)) return;
    // During play the arrows and the pad steer the fighters: only a screen on top takes them.
    if (candidates().empty() && !(mayPause && usable(pauseButton))) return;
    handledFrame = Time::frameCount();
    if (right) move(1, 0);
    if (left) move(-1, 0);
    if (up) move(0, 1);
    if (down) move(0, -1);
    if (select) press();
    if (leave) back(mayPause);
}

void MenuFocus::LateUpdate() {
    if (!marker) return;
    bool shown = false;
    if (focused) {  // nothing to look for until keys or a pad chose a button
        std::vector<Button*> buttons = candidates();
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
    type.field("marker", &MenuFocus::marker);
    type.field("backButtons", &MenuFocus::backButtons);
    type.field("pauseButton", &MenuFocus::pauseButton);
}
