/*
 * Implements pressed and disabled feedback, buttons, sliders and scrolling areas on top of pointer
 * events. Pointer handlers change the state at once, and LateUpdate() applies it again each frame,
 * so fields changed directly by other code also show. Selectable keeps the pressed flag that
 * Slider builds on. ScrollRect has two phases: while dragging, the content follows the pointer and
 * its speed is measured; after release, LateUpdate() moves it by that speed or pulls it back into
 * the view.
 */
#include "platform/ui/UIWidgets.h"

#include <cmath>
#include <limits>

#include "platform/core/Time.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

// --- Selectable ----------------------------------------------------------------------

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    showState();
}

void Selectable::LateUpdate() { showState(); }

void Selectable::OnDisable() {
    // A widget disabled while held would otherwise come back looking pressed.
    pressed_ = false;
    showState();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    showState();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    showState();
}

void Selectable::showState() {
    // Losing interactable cancels a held press for good: turning it on again under the same finger
    // does not bring the pressed look back.
    if (!interactable) pressed_ = false;
    bool down = pressed_ && isActiveAndEnabled();
    if (Graphic* g = targetGraphic) {
        // The disabled colour wins over the pressed one. Both tint and scale are written in every
        // case, so leaving a state needs no separate reset.
        g->tint = !interactable ? disabledColor : down ? pressedColor : Color::white();
        if (auto* r = g->GetComponent<RectTransform>()) r->pressScale = down ? Vector2{pressedScale, pressedScale} : Vector2{1, 1};
    }
}

// --- Button --------------------------------------------------------------------------

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

// --- Slider --------------------------------------------------------------------------

float Slider::snapped(float v) const {
    // minValue may be the larger one, for a slider that runs backwards; std::clamp needs its
    // limits in order.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    else if (step > 0) v = minValue + std::round((v - minValue) / step) * step;
    // Steps count from minValue and can round past the end: with range 0 to 10 and step 4, the
    // value 10 rounds to 3 steps, which is 12, and is brought back to 10.
    return std::clamp(v, lo, hi);
}

void Slider::setValue(float v) {
    v = snapped(v);
    // Compared after snapping, so dragging within one step raises no repeated events, and a
    // listener that sets the same value again does not loop.
    if (v == value) return;
    value = v;
    showValue();
    // Comes last, so listeners see the new value and the moved handle.
    onValueChanged.Invoke(value);
}

void Slider::SetValueWithoutNotify(float v) {
    value = snapped(v);
    showValue();
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Also holds for a reversed range: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.f, 1.f);
}

// Brings a loaded value into range and onto a step without telling the listeners.
void Slider::Start() { SetValueWithoutNotify(value); }

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    showValue();
}

void Slider::showValue() {
    float t = normalizedValue();
    if (RectTransform* fill = fillRect) fill->anchorMax.x = t;
    // Both anchors sit at the same fraction, so the handle keeps its width and only moves, while
    // the fill stretches because only its right anchor changes.
    if (RectTransform* handle = handleRect) handle->anchorMin.x = handle->anchorMax.x = t;
}

void Slider::setFromPointer(Vector2 screen) {
    if (!IsInteractable()) return;
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Rect r = rt->screenRect();
    if (r.width <= 0) return;
    // With the rectangle starting at 200 and 400 wide on screen, a pointer at 300 gives 0.25.
    // Pointers past the ends give 0 or 1.
    setNormalizedValue(std::clamp((screen.x - r.x) / r.width, 0.f, 1.f));
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    setFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) { setFromPointer(e.position); }

void Slider::OnPointerUp(const PointerEventData& e) {
    // Read before the base class clears it. onRelease therefore fires only for a press that was
    // accepted and not cancelled by disabling.
    bool wasPressed = pressed_;
    Selectable::OnPointerUp(e);
    if (wasPressed) onRelease.Invoke(value);
}

// --- ScrollRect ----------------------------------------------------------------------

namespace {
// Resistance past the edge: the result keeps the sign, grows ever more slowly and stays below the
// view's size. Being 100 over in a view of 400 gives about 48.
float rubberDelta(float overStretching, float viewSize) {
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.f : 1.f);
}

// The usual critically damped spring towards `target`.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x), so the spring stays stable for long frames.
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Overshoot test: once the result has passed the target, it stops there with zero velocity. dt
    // must be above zero, which LateUpdate() checks first.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = (out - target) / dt;
    }
    return out;
}
}  // namespace

RectTransform* ScrollRect::view() const {
    if (RectTransform* v = viewport) return v;
    return GetComponent<RectTransform>();
}

// Content moves in its parent's units, so the parent's scale is the one that counts. An axis
// scaled to 0 yields 0, which stops movement along it.
Vector2 ScrollRect::contentUnitsPerScreen() const {
    RectTransform* c = content;
    RectTransform* parent = c ? c->parentRect() : nullptr;
    Vector2 s = parent ? parent->screenScale() : Vector2{1, 1};
    return {s.x != 0 ? 1 / s.x : 0, s.y != 0 ? 1 / s.y : 0};
}

// Returns the correction, in content units, that would bring the content back over the view after
// it has moved by delta; zero means it lies within bounds.
Vector2 ScrollRect::calculateOffset(Vector2 delta) const {
    RectTransform* c = content;
    RectTransform* v = view();
    if (!c || !v || movementType == MovementType::Unrestricted) return {};
    // Both rectangles in screen units; `delta` is in content units.
    Rect viewRect = v->screenRect();
    Rect contentRect = c->screenRect();
    Vector2 per = contentUnitsPerScreen();
    Vector2 d{per.x != 0 ? delta.x / per.x : 0, per.y != 0 ? delta.y / per.y : 0};
    Vector2 min = contentRect.min() + d, max = contentRect.max() + d;
    // Content smaller than the view is kept in place around its pivot.
    for (int axis = 0; axis < 2; ++axis) {
        float& lo = axis ? min.y : min.x;
        float& hi = axis ? max.y : max.x;
        float viewSize = axis ? viewRect.height : viewRect.width;
        float excess = viewSize - (hi - lo);
        if (excess > 0) {
            float pivot = axis ? c->pivot.y : c->pivot.x;
            // Content 200 wide in a view of 500 has 300 to spare. With pivot 0 all of it is added
            // on the high side, so the content rests at the low edge; with pivot 0.5 it rests in
            // the middle.
            lo -= excess * pivot;
            hi += excess * (1 - pivot);
        }
    }
    Vector2 offset;
    auto axisOffset = [](float lo, float hi, float viewLo, float viewHi) {
        float minOffset = viewLo - lo, maxOffset = viewHi - hi;
        // For a view from 0 to 500, content from 20 to 900 leaves a gap at the low edge and gives
        // -20; content from -600 to 450 gives +50. The small tolerance keeps rounding errors from
        // counting as a gap.
        if (minOffset < -0.001f) return minOffset;
        if (maxOffset > 0.001f) return maxOffset;
        return 0.f;
    };
    if (horizontal) offset.x = axisOffset(min.x, max.x, viewRect.x, viewRect.xMax()) * per.x;
    if (vertical) offset.y = axisOffset(min.y, max.y, viewRect.y, viewRect.yMax()) * per.y;
    return offset;
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    if (!content || !isActiveAndEnabled()) return;
    dragging_ = true;
    // Grabbing the content stops its glide.
    velocity = {};
    pressScreen_ = e.position;
    contentStart_ = content->anchoredPosition;
    last_ = e;
    onBeginDrag.Invoke(e);
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (!dragging_ || !content) return;
    Vector2 per = contentUnitsPerScreen();
    Vector2 moved = e.position - pressScreen_;
    // Measured from the start of the drag and not summed per event, so the content meets the
    // pointer again after being held back at an edge.
    Vector2 position = contentStart_ + Vector2{moved.x * per.x, moved.y * per.y};
    if (!horizontal) position.x = content->anchoredPosition.x;
    if (!vertical) position.y = content->anchoredPosition.y;
    Vector2 offset = calculateOffset(position - content->anchoredPosition);
    // First puts the content exactly at the edge; Elastic then lets part of the excess back.
    // Dragged 100 too far in a view of 400, the offset is -100 and the content ends about 48 past
    // the edge.
    position += offset;
    if (movementType == MovementType::Elastic) {
        Rect viewRect = view()->screenRect();
        if (offset.x != 0) position.x -= rubberDelta(offset.x, viewRect.width * per.x);
        if (offset.y != 0) position.y -= rubberDelta(offset.y, viewRect.height * per.y);
    }
    content->anchoredPosition = position;
    last_ = e;
    onDrag.Invoke(e);
}

void ScrollRect::OnEndDrag(const PointerEventData& e) {
    if (!dragging_) return;
    dragging_ = false;
    last_ = e;
    onEndDrag.Invoke(e);
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity = {};
    // Without this, the first frame after enabling could measure a speed against an old position.
    hasPrevious_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content;
    if (!c) return;
    // Unscaled time keeps lists moving while the game's time is slowed or stopped.
    float dt = Time::unscaledDeltaTime();
    if (dt <= 0) return;
    Vector2 offset = calculateOffset({});
    if (!dragging_ && (offset != Vector2{} || velocity != Vector2{})) {
        Vector2 position = c->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            float& p = axis ? position.y : position.x;
            float& v = axis ? velocity.y : velocity.x;
            float o = axis ? offset.y : offset.x;
            if (movementType == MovementType::Elastic && o != 0) {
                p = smoothDamp(p, p + o, v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // at 0.25, half is left after half a second. The decay alone would never quite
                // end, so speeds below 1 are cut to 0.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        if (!horizontal) { position.x = c->anchoredPosition.x; velocity.x = 0; }
        if (!vertical) { position.y = c->anchoredPosition.y; velocity.y = 0; }
        // Checks the proposed position, not the current one, so a fast glide cannot show a gap
        // even for one frame.
        if (movementType == MovementType::Clamped) position += calculateOffset(position - c->anchoredPosition);
        c->anchoredPosition = position;
    }
    if (dragging_ && inertia && hasPrevious_) {
        Vector2 fresh = (c->anchoredPosition - previous_) / dt;
        // Smooths the speed over several frames, so one uneven frame before release does not
        // decide the glide: at dt = 0.02 each frame moves it a fifth of the way to the new
        // reading.
        velocity = Lerp(velocity, fresh, dt * 10);
    }
    // Stored on every frame that gets this far, dragging or not, so the first measurement of a
    // drag spans a single step.
    previous_ = c->anchoredPosition;
    hasPrevious_ = true;
}

}  // namespace flail

using namespace flail;

namespace {
// Lists the inherited fields for each concrete widget, so that Button and Slider offer the same
// names. The pressed flag is left out, as it exists only at run time.
template <class T>
void describeSelectable(TypeBuilder<T>& type) {
    type.field("interactable", &T::interactable);
    type.field("targetGraphic", &T::targetGraphic);
    type.field("pressedColor", &T::pressedColor);
    type.field("disabledColor", &T::disabledColor);
    type.field("pressedScale", &T::pressedScale);
}
}  // namespace

FLAIL_COMPONENT(Button) {
    describeSelectable(type);
    type.field("onClick", &Button::onClick);
    type.operation("Press", &Button::Press);
}

FLAIL_COMPONENT(Slider) {
    describeSelectable(type);
    type.field("minValue", &Slider::minValue);
    type.field("maxValue", &Slider::maxValue);
    type.field("wholeNumbers", &Slider::wholeNumbers);
    type.field("step", &Slider::step);
    // Bound to the member itself and not to setValue(), so loading raises no onValueChanged;
    // Start() snaps it once the limits and step are known.
    type.field("value", &Slider::value);
    type.field("fillRect", &Slider::fillRect);
    type.field("handleRect", &Slider::handleRect);
    type.field("onValueChanged", &Slider::onValueChanged);
    type.field("onRelease", &Slider::onRelease);
}

// Only the settings are listed; velocity and drag state start afresh.
FLAIL_COMPONENT(ScrollRect) {
    type.field("content", &ScrollRect::content);
    type.field("viewport", &ScrollRect::viewport);
    type.field("horizontal", &ScrollRect::horizontal);
    type.field("vertical", &ScrollRect::vertical);
    type.field("movementType", &ScrollRect::movementType);
    type.field("elasticity", &ScrollRect::elasticity);
    type.field("inertia", &ScrollRect::inertia);
    type.field("decelerationRate", &ScrollRect::decelerationRate);
    type.field("onBeginDrag", &ScrollRect::onBeginDrag);
    type.field("onDrag", &ScrollRect::onDrag);
    type.field("onEndDrag", &ScrollRect::onEndDrag);
    type.operation("StopMovement", &ScrollRect::StopMovement);
}
