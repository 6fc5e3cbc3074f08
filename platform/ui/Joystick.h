#pragma once
// The on-screen joystick: a base and a knob; while a touch holds it, it feeds
// one pair of named axes with the knob's offset in [-1, 1] (0 when released).
//
// The joystick's own rectangle is its touch zone: give its object (or the
// base) a raycast-target image, transparent if the zone should not show. The
// base and knob are interface images configured as children; the knob should
// sit in the base. Each joystick follows the one pointer that pressed it, so
// two joysticks work at once with two fingers. With `dynamic`, the base jumps
// to where the finger goes down and returns when it is lifted.
//
// Scene data: {"type": "Joystick", "base": "Base", "knob": "Base/Knob",
//   "horizontalAxis": "Horizontal2", "verticalAxis": "Vertical2",
//   "onTouchDown": [...], "onTouchUp": [...]}
#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/UIEvents.h"
#include "platform/ui/UILayout.h"

namespace flail {

class Joystick : public Component, public PointerHandler {
public:
    // Told of every joystick's touches as they happen, for whoever follows
    // the player's thumb across joysticks: true when a touch takes a joystick
    // up, false when the touch holding one lifts (each before the joystick's
    // own onTouchDown / onTouchUp). One listener for the process; none by
    // default. Input::onSteeringByKeysOrPad tells the same of keys and pads.
    static inline void (*onAnyTouch)(bool down) = nullptr;

    Ref<RectTransform> base;   // default: the joystick's own rectangle
    Ref<RectTransform> knob;
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float handleRange = 1;     // knob travel in base radii
    // Offsets below this (0..1) read as 0, so a thumb resting on the stick
    // does not steer; beyond it the value grows from 0 to 1 at the rim.
    float deadZone = 0;
    bool dynamic = false;
    UIEvent<> onTouchDown, onTouchUp;

    Vector2 value() const { return value_; }
    float Horizontal() const { return value_.x; }
    float Vertical() const { return value_.y; }
    bool isHeld() const { return held_; }
    long long pointerId() const { return pointerId_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool handlesPress() const override { return true; }
    bool handlesDrag() const override { return true; }
    bool dragsAtOnce() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    // Mirrors the base's resting place in its zone from left to right, for a
    // zone its owner moved to the other side of the screen.
    void mirrorBaseHome();
    // The base and the knob at `scale` times the size the scene gave them.
    void setSize(float scale);

private:
    RectTransform* baseRect() const;
    void follow(Vector2 screen);
    void reset();

    Vector2 value_;
    bool held_ = false;
    long long pointerId_ = 0;
    Vector2 baseHome_, knobHome_;
    void rememberSize();
    Vector2 baseSize_, knobSize_;
    bool sizeKnown_ = false;
};

}  // namespace flail
