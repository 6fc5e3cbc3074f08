#pragma once
// Tweens: move, scale, turn, fade or colour an object over a duration with a
// named easing. They advance once a frame in scaled time (or real time with
// setUnscaled) and stop quietly when their object is destroyed.
//
//   Tween::moveLocalX(btn.transform(), 0, 1);                      // out-quad by default
//   Tween::scale(panel, {1, 1, 1}, 1).setEase(Ease::OutBounce);
//   Tween::fade(image, 0, 0.5f).setDelay(2).setUnscaled(true).onComplete([&] { ... });
//
// The value a tween starts from is read when it starts (after its delay).
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/data/FieldCodec.h"
#include "platform/core/Math.h"

namespace flail {

class GameObject;
class Graphic;
class RectTransform;
class SpriteRenderer;
class Transform;

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The eased fraction for t in 0..1 (back and elastic overshoot 0..1).
float evaluate(Ease ease, float t);
// "linear", "out-quad", "in-out-sine", ... ; also "easeOutQuad" / "OutQuad".
std::optional<Ease> easeNamed(std::string_view name);
std::string_view easeName(Ease ease);

template <>
struct FieldCodec<Ease> {
    static void read(const nlohmann::json& j, Ease& out, LoadContext&);
};

struct TweenState;

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<TweenState> s) : state_(std::move(s)) {}

    TweenHandle& setDelay(float seconds);
    TweenHandle& setEase(Ease ease);
    TweenHandle& setEase(std::string_view name);  // unknown names keep the current ease
    TweenHandle& setUnscaled(bool realTime = true);
    TweenHandle& setIgnoreTimeScale(bool realTime = true) { return setUnscaled(realTime); }
    // -1 repeats for ever; pingPong runs every other pass backwards.
    TweenHandle& setLoops(int count, bool pingPong = false);
    TweenHandle& onComplete(std::function<void()> done);
    // Back to the start value and the start of the delay; plays again if it had ended.
    void restart();
    void kill();
    bool isActive() const;
    explicit operator bool() const { return state_ != nullptr; }

private:
    std::shared_ptr<TweenState> state_;
};

class Tween {
public:
    static TweenHandle moveLocalX(Transform& t, float to, float duration);
    static TweenHandle moveLocalY(Transform& t, float to, float duration);
    static TweenHandle moveLocal(Transform& t, Vector3 to, float duration);
    static TweenHandle move(Transform& t, Vector3 worldTo, float duration);
    static TweenHandle scale(Transform& t, Vector3 to, float duration);
    static TweenHandle rotateLocal(Transform& t, float degrees, float duration);
    static TweenHandle moveAnchored(RectTransform& r, Vector2 to, float duration);
    // Alpha of a sprite, an image or a label; on an object: every sprite and
    // graphic of it and its children.
    static TweenHandle fade(SpriteRenderer& s, float alpha, float duration);
    static TweenHandle fade(Graphic& g, float alpha, float duration);
    static TweenHandle fade(GameObject& o, float alpha, float duration);
    static TweenHandle color(SpriteRenderer& s, Color to, float duration);
    static TweenHandle color(Graphic& g, Color to, float duration);
    // Any value: `update` gets the eased value each frame while `owner` lives.
    static TweenHandle value(Object& owner, float from, float to, float duration,
                             std::function<void(float)> update);

    // Stops every tween on the object (not on its children).
    static void cancel(GameObject& o);
    static bool isTweening(const GameObject& o);
    static void cancelAll();
    static size_t activeCount();
};

}  // namespace flail
