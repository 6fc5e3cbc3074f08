/*
 * Turns the drag of one finger into a two-axis value and feeds it to the input system. A press
 * claims the stick for that pointer, each drag recomputes the value from the finger's distance to
 * the base centre, and release or disabling puts value and knob back to rest. The axis sources
 * registered while enabled read the stored value when asked, so pointer events only have to update
 * it.
 */
#include "platform/ui/Joystick.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

RectTransform* Joystick::baseRect() const {
    if (RectTransform* b = base) return b;
    return GetComponent<RectTransform>();
}

// Negating the stored home along with the live position keeps a later reset from undoing the
// mirroring. Before Awake the stored home doesn't matter, since Awake then captures the mirrored
// position.
void Joystick::mirrorBaseHome() {
    RectTransform* b = base;
    if (!b) return;
    b->anchorMin.x = 1 - b->anchorMin.x;
    b->anchorMax.x = 1 - b->anchorMax.x;
    b->pivot.x = 1 - b->pivot.x;
    b->anchoredPosition.x = -b->anchoredPosition.x;
    baseHome_.x = -baseHome_.x;
}

void Joystick::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
    if (RectTransform* b = base) baseHome_ = b->anchoredPosition;
    if (RectTransform* k = knob) knobHome_ = k->anchoredPosition;
    rememberSize();
}

// The scene's sizes, taken once: at creation, or earlier when the stick is
// sized while its object has not been active yet.
void Joystick::rememberSize() {
    if (sizeKnown_) return;
    sizeKnown_ = true;
    if (RectTransform* b = base) baseSize_ = b->sizeDelta;
    if (RectTransform* k = knob) knobSize_ = k->sizeDelta;
}

void Joystick::setSize(float scale) {
    // Written as a negation so that NaN is refused along with zero and negatives.
    if (!(scale > 0)) return;
    rememberSize();
    // Scales the remembered size, not the current one, so calls don't compound: 0.5 twice still
    // gives half.
    if (RectTransform* b = base) b->sizeDelta = baseSize_ * scale;
    if (RectTransform* k = knob) k->sizeDelta = knobSize_ * scale;
}

void Joystick::OnEnable() {
    Input::addAxisSource(horizontalAxis, this, [this] { return value_.x; });
    Input::addAxisSource(verticalAxis, this, [this] { return value_.y; });
}

void Joystick::OnDisable() {
    Input::removeAxisSources(this);
    reset();  // a hidden joystick sends no touch-up
}

void Joystick::reset() {
    held_ = false;
    value_ = {};
    if (RectTransform* k = knob) k->anchoredPosition = knobHome_;
    if (RectTransform* b = base; b && dynamic) b->anchoredPosition = baseHome_;
}

void Joystick::follow(Vector2 screen) {
    RectTransform* b = baseRect();
    if (!b) return;
    Rect r = b->screenRect();
    float radius = std::min(r.width, r.height) / 2 * handleRange;
    if (radius <= 0) return;
    Vector2 offset = (screen - r.center()) / radius;
    if (offset.magnitude() > 1) offset = offset.normalized();
    float m = offset.magnitude();
    float zone = std::clamp(deadZone, 0.f, 0.99f);
    // Rescales so the value starts from 0 at the dead zone's edge: with zone 0.2, a deflection of
    // 0.6 gives 0.4 / 0.8 = 0.5. A zero m takes the first branch, so it is never divided by.
    value_ = m <= zone ? Vector2{} : offset * (std::min(1.f, (m - zone) / (1 - zone)) / m);
    if (RectTransform* k = knob) {
        RectTransform* parent = k->parentRect();
        Vector2 s = parent ? parent->screenScale() : Vector2{1, 1};
        Vector2 travel = offset * radius;
        // The travel is in screen units, so it is divided by the parent's scale; a zero scale
        // leaves that axis at home.
        k->anchoredPosition = knobHome_ + Vector2{s.x != 0 ? travel.x / s.x : 0, s.y != 0 ? travel.y / s.y : 0};
    }
}

void Joystick::OnPointerDown(const PointerEventData& e) {
    if (held_) return;  // already followed by another finger
    held_ = true;
    pointerId_ = e.pointerId;
    if (onAnyTouch) onAnyTouch(true);
    if (RectTransform* b = base; b && dynamic) {
        // Keep the whole base inside the zone.
        Rect zone = GetComponent<RectTransform>()->screenRect();
        Rect br = b->screenRect();
        Vector2 p = e.position;
        // The width test also keeps clamp's lower bound from exceeding its upper one, which would
        // be undefined.
        if (zone.width >= br.width) p.x = std::clamp(p.x, zone.x + br.width / 2, zone.xMax() - br.width / 2);
        if (zone.height >= br.height) p.y = std::clamp(p.y, zone.y + br.height / 2, zone.yMax() - br.height / 2);
        b->setScreenPosition(b->screenPosition() + (p - br.center()));
    }
    // Uses the unclamped touch, so a press near the zone's edge can start already deflected.
    follow(e.position);
    onTouchDown.Invoke();
}

void Joystick::OnDrag(const PointerEventData& e) {
    if (held_ && e.pointerId == pointerId_) follow(e.position);
}

void Joystick::OnPointerUp(const PointerEventData& e) {
    if (!held_ || e.pointerId != pointerId_) return;
    // Resets first, so the callbacks below see a centred, released stick.
    reset();
    if (onAnyTouch) onAnyTouch(false);
    onTouchUp.Invoke();
}

}  // namespace flail

using namespace flail;

FLAIL_COMPONENT(Joystick) {
    type.field("base", &Joystick::base);
    type.field("knob", &Joystick::knob);
    type.field("horizontalAxis", &Joystick::horizontalAxis);
    type.field("verticalAxis", &Joystick::verticalAxis);
    type.field("handleRange", &Joystick::handleRange);
    type.field("deadZone", &Joystick::deadZone);
    type.field("dynamic", &Joystick::dynamic);
    type.field("onTouchDown", &Joystick::onTouchDown);
    type.field("onTouchUp", &Joystick::onTouchUp);
}
