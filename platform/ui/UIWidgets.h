#pragma once
// Interactive widgets: buttons, sliders and scroll views. They take pointer
// input from the interface input (UISystem), which gives each press to the
// topmost widget under it.
#include <string>

#include "platform/ui/UIEvents.h"
#include "platform/ui/UIGraphics.h"

namespace flail {

// A widget that can be switched off (interactable) and shows press feedback
// on its target graphic: darker while pressed, greyed out when not
// interactable, and slightly smaller while pressed.
class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // default: the graphic on the same object
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 0.95f;

    bool isPressed() const { return pressed_; }
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    bool handlesPress() const override { return true; }
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;

protected:
    void showState();
    bool pressed_ = false;
};

class Button : public Selectable {
public:
    UIEvent<> onClick;

    // What a click does (nothing when not interactable).
    void Press();
    void OnPointerClick(const PointerEventData&) override { Press(); }
};

// A horizontal value picker. The fill's right anchor and the handle's anchors
// follow the value; a press or drag sets the value from the pointer's place
// along the slider's own rectangle.
class Slider : public Selectable {
public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    float step = 0;            // > 0: values snap to minValue + k * step
    float value = 0;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UIEvent<float> onValueChanged;
    UIEvent<float> onRelease;  // the finger or button let go, with the value then

    // Clamps and snaps; tells the listeners when the value changes.
    void setValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * t); }
    float snapped(float v) const;

    void Start() override;
    void LateUpdate() override;
    bool handlesDrag() const override { return true; }
    bool dragsAtOnce() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

private:
    void setFromPointer(Vector2 screen);
    void showValue();
};

enum class MovementType { Unrestricted, Elastic, Clamped };
template <>
struct EnumNames<MovementType> {
    static std::vector<std::string_view> names() { return {"Unrestricted", "Elastic", "Clamped"}; }
};

// A scroll view: dragging moves `content` inside `viewport` (default: its own
// rectangle) along the allowed axes. Released, it keeps its velocity and slows
// down; past the content's edges it stretches (Elastic) and springs back, or
// stops at them (Clamped). Runs in real time, so menus scroll while paused.
class ScrollRect : public Component, public PointerHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true, vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;        // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    UIEvent<const PointerEventData&> onBeginDrag, onDrag, onEndDrag;

    Vector2 velocity;               // content units per second
    bool isDragging() const { return dragging_; }
    void StopMovement() { velocity = {}; }
    // The last pointer event of a drag (for handlers bound to the drag events).
    const PointerEventData& lastEvent() const { return last_; }

    void LateUpdate() override;
    void OnDisable() override;
    bool handlesDrag() const override { return true; }
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

private:
    RectTransform* view() const;
    // How far the content must move to be back inside its limits after moving by `delta`.
    Vector2 calculateOffset(Vector2 delta) const;
    Vector2 contentUnitsPerScreen() const;

    bool dragging_ = false;
    Vector2 pressScreen_, contentStart_, previous_;
    bool hasPrevious_ = false;
    PointerEventData last_;
};

}  // namespace flail
