/*
 * Runs timed changes of positions, scales, rotations, colours and plain numbers. Each Tween
 * function builds a shared TweenState holding one callback that reads the start value and one that
 * applies an eased fraction, and start() gives it to the engine's TweenSystem. beginFrame() then
 * takes it through delay, capture, steps, loops and completion. The returned handle shares that
 * state, so settings chained on it are in place before the first step. Killing only sets a flag;
 * beginFrame() drops dead entries at its end.
 */
#include "platform/anim/Tween.h"
#include "platform/anim/internal/TweenSystem.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/Render.h"
#include "platform/core/Time.h"
#include "platform/ui/UIGraphics.h"

namespace flail {

// --- easings -------------------------------------------------------------------------

namespace {
// Four parabolas in a row, each shifted to its own low point. The first reaches 1 at t = 1/2.75,
// about 0.364, as 7.5625 is 2.75 squared; the next dips to 0.75 at about 0.545, and later dips are
// shallower, to 0.9375 and 0.984375.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
// This constant makes the back easings overshoot by about 10%. The in-out form squeezes each swing
// into half the time and uses a larger one.
constexpr float kBack = 1.70158f, kBackInOut = kBack * 1.525f;

// The order must match the Ease enum: easeNamed() turns an index into an Ease and easeName() does
// the reverse. A new easing needs its name at the same position.
constexpr std::array<std::string_view, 19> kEaseNames{
    "linear", "in-quad", "out-quad", "in-out-quad", "in-cubic", "out-cubic", "in-out-cubic",
    "in-sine", "out-sine", "in-out-sine", "in-back", "out-back", "in-out-back",
    "in-elastic", "out-elastic", "in-out-elastic", "in-bounce", "out-bounce", "in-out-bounce"};

// Brings spellings to one form: "easeOutQuad", "out_quad" and "Out Quad" all become "outquad". The
// cast is needed because tolower() is undefined for negative char values.
std::string simplified(std::string_view name) {
    std::string s;
    for (char ch : name)
        if (ch != '-' && ch != '_' && ch != ' ') s += char(std::tolower(static_cast<unsigned char>(ch)));
    if (s.rfind("ease", 0) == 0) s.erase(0, 4);
    return s;
}
}  // namespace

float evaluate(Ease ease, float t) {
    // Only the input is limited to 0..1. The back and elastic curves return values outside that
    // range, so whoever applies the result must accept them.
    t = std::clamp(t, 0.f, 1.f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: { float u = 1 - t; return 1 - u * u * u; }
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
        case Ease::OutBack: { float u = t - 1; return 1 + u * u * ((kBack + 1) * u + kBack); }
        case Ease::InOutBack: {
            // The first half maps t to u in 0..1 and the second to u in -1..0. Both give 0.5 at
            // the middle, so the curve has no jump there.
            if (t < 0.5f) { float u = 2 * t; return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2; }
            float u = 2 * t - 2;
            return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
        }
        case Ease::InElastic:
            // The ends are returned as they are, since the formula misses them slightly: at t = 0
            // it gives about -0.0005, not 0.
            if (t == 0 || t == 1) return t;
            return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
        case Ease::OutElastic:
            if (t == 0 || t == 1) return t;
            return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
        case Ease::InOutElastic: {
            if (t == 0 || t == 1) return t;
            float s = std::sin((20 * t - 11.125f) * (2 * kPi / 4.5f));
            return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * s) / 2 : std::pow(2.f, -20 * t + 10) * s / 2 + 1;
        }
        // The in form is the out form run backwards and upside down. The in-out form plays one of
        // each at double speed, and they meet at 0.5.
        case Ease::InBounce: return 1 - outBounce(1 - t);
        case Ease::OutBounce: return outBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    }
    return t;
}

std::optional<Ease> easeNamed(std::string_view name) {
    std::string wanted = simplified(name);
    for (size_t i = 0; i < kEaseNames.size(); ++i)
        if (simplified(kEaseNames[i]) == wanted) return static_cast<Ease>(i);
    return std::nullopt;
}

std::string_view easeName(Ease ease) { return kEaseNames[static_cast<size_t>(ease)]; }

void FieldCodec<Ease>::read(const nlohmann::json& j, Ease& out, LoadContext&) {
    if (!j.is_string()) throw LoadError("expected an easing name, got " + describeJsonKind(j));
    auto e = easeNamed(j.get<std::string>());
    if (!e) throw LoadError("unknown easing \"" + j.get<std::string>() + "\"");
    out = *e;
}

// --- tween state -----------------------------------------------------------------------

struct TweenState {
    // A weak pointer: the tween does not keep its owner alive, and an expired one ends the tween.
    std::weak_ptr<int> owner;              // the object (or component) it works on
    const GameObject* object = nullptr;    // for cancel(GameObject&)
    std::function<void()> capture;         // reads the start value
    std::function<void(float)> apply;      // eased fraction 0..1 (may overshoot)
    std::function<void()> complete;
    float duration = 0, delay = 0;
    // `waited` counts towards the delay and `elapsed` counts within the current pass only.
    float waited = 0, elapsed = 0;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    int loops = 0;        // passes left after this one; -1 for ever
    bool pingPong = false, backwards = false;
    // `captured` stays set through loops and restarts, so the start value is read once. restart()
    // can clear `finished`, but nothing clears `killed`.
    bool captured = false, finished = false, killed = false;

    bool ownerAlive() const { return !owner.expired(); }
};

namespace {
TweenSystem* runner() {
    // Without an engine or a TweenSystem this is null, and start() still returns a handle, but its
    // tween does not advance. The missing system is logged once, not for each tween.
    if (!Engine::exists()) return nullptr;
    auto* s = Engine::current().subsystem<TweenSystem>();
    static bool warned = false;
    if (!s && !warned) {
        warned = true;
        Log::Error("tweens need the TweenSystem, which this engine does not have");
    }
    return s;
}

TweenHandle start(const Object& owner, const GameObject* object, float duration, std::function<void()> capture,
                  std::function<void(float)> apply) {
    auto s = std::make_shared<TweenState>();
    s->owner = owner.lifeToken();
    s->object = object;
    // A negative duration counts as 0, which reaches the end value on the first step.
    s->duration = std::max(0.f, duration);
    s->capture = std::move(capture);
    s->apply = std::move(apply);
    if (TweenSystem* r = runner()) r->add(s);
    return TweenHandle(s);
}

// Alpha or colour holders of an object and its children.
void collectColours(GameObject& o, std::vector<Ref<SpriteRenderer>>& sprites, std::vector<Ref<Graphic>>& graphics) {
    for (auto* s : o.GetComponentsInChildren<SpriteRenderer>(true)) sprites.emplace_back(s);
    for (auto* g : o.GetComponentsInChildren<Graphic>(true)) graphics.emplace_back(g);
}
}  // namespace

// --- handle --------------------------------------------------------------------------

TweenHandle& TweenHandle::setDelay(float seconds) {
    // A handle without a state ignores this call, as it does the other setters.
    if (state_) state_->delay = std::max(0.f, seconds);
    return *this;
}
TweenHandle& TweenHandle::setEase(Ease ease) {
    if (state_) state_->ease = ease;
    return *this;
}
TweenHandle& TweenHandle::setEase(std::string_view name) {
    // An unknown name is logged and the easing stays as it was.
    if (auto e = easeNamed(name)) return setEase(*e);
    Log::Warning("unknown easing \"" + std::string(name) + "\"");
    return *this;
}
TweenHandle& TweenHandle::setUnscaled(bool realTime) {
    if (state_) state_->unscaled = realTime;
    return *this;
}
TweenHandle& TweenHandle::setLoops(int count, bool pingPong) {
    if (state_) {
        // The count is of passes after the first: 2 plays three in all, and -1 never ends. With
        // ping-pong every second pass runs back, so a count of 1 goes there and returns.
        state_->loops = count;
        state_->pingPong = pingPong;
    }
    return *this;
}
TweenHandle& TweenHandle::onComplete(std::function<void()> done) {
    // Replaces any earlier callback. It runs once after the last pass, not after each loop, and
    // not when the tween is killed.
    if (state_) state_->complete = std::move(done);
    return *this;
}

void TweenHandle::restart() {
    if (!state_ || state_->killed || !state_->ownerAlive()) return;
    TweenState& s = *state_;
    // Puts the start value back at once instead of at the next frame. Before the first step there
    // is no captured value yet, so nothing is applied.
    if (s.captured) s.apply(evaluate(s.ease, 0));
    s.waited = s.elapsed = 0;
    s.backwards = false;
    // A finished tween is swept from the system's list, so it has to be added again. When this is
    // called from the tween's own completion callback it is still listed, and add() ignores the
    // duplicate.
    if (s.finished) {
        s.finished = false;
        if (TweenSystem* r = runner()) r->add(state_);
    }
}

void TweenHandle::kill() {
    // The value stays where the last step left it. The system drops the tween at the end of its
    // next beginFrame().
    if (state_) state_->killed = true;
}

bool TweenHandle::isActive() const {
    return state_ && !state_->killed && !state_->finished && state_->ownerAlive();
}

// --- runner --------------------------------------------------------------------------

void TweenSystem::add(std::shared_ptr<TweenState> t) {
    if (std::find(tweens_.begin(), tweens_.end(), t) == tweens_.end()) tweens_.push_back(std::move(t));
}

namespace {
// Runs a tween's callback; an error stops only that tween.
template <class Fn>
bool guardedStep(TweenState& s, Fn&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string("tween stopped: ") + e.what());
        // The sweep in beginFrame() removes the tween because of this flag. Only exceptions
        // derived from std::exception are caught.
        s.killed = true;
        return false;
    }
}
}  // namespace

void TweenSystem::beginFrame() {
    // A copy: completion callbacks start new tweens.
    auto running = tweens_;
    for (auto& ptr : running) {
        TweenState& s = *ptr;
        // Checked for each tween just before its step, because a callback run earlier in this loop
        // may have killed it or destroyed its owner.
        if (s.killed || s.finished || !s.ownerAlive()) continue;
        float dt = s.unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
        if (s.waited < s.delay) {
            s.waited += dt;
            if (s.waited < s.delay) continue;
            // With a delay of 0.1, 0.09 already waited and a frame of 0.03, the tween starts with
            // the 0.02 left over.
            dt = s.waited - s.delay;  // the rest of this frame runs the tween
        }
        // The start value is read after the delay, so the tween begins from where the target is by
        // then, not from where it was when the tween was created.
        if (!s.captured) {
            s.captured = true;
            if (!guardedStep(s, s.capture)) continue;
        }
        s.elapsed += dt;
        // A zero duration gives 1 directly, which also avoids dividing by zero.
        float t = s.duration > 0 ? std::min(s.elapsed / s.duration, 1.f) : 1.f;
        if (!guardedStep(s, [&] { s.apply(evaluate(s.ease, s.backwards ? 1 - t : t)); })) continue;
        if (t < 1) continue;
        if (s.loops != 0) {
            if (s.loops > 0) --s.loops;
            // Time past the end goes into the next pass: with duration 1 and 1.1 elapsed, it
            // starts at 0.1. The end value was applied above, so each pass reaches it.
            s.elapsed = s.duration > 0 ? std::fmod(s.elapsed, s.duration) : 0;
            // Without ping-pong the next pass starts again from the captured value.
            if (s.pingPong) s.backwards = !s.backwards;
            continue;
        }
        // Set before the callback, so isActive() is already false inside it and a restart() made
        // there is not overwritten.
        s.finished = true;
        if (s.complete) guardedStep(s, s.complete);
    }
    // Removal waits until all steps are done. A tween restarted by its completion callback is no
    // longer marked finished and stays.
    std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& s) {
        return s->killed || s->finished || !s->ownerAlive();
    });
}

// --- facade ----------------------------------------------------------------------------

namespace {
template <class Get, class Set>
TweenHandle tweenVector(Transform& t, Vector3 to, float duration, Get get, Set set) {
    Transform* tp = &t;
    // Both callbacks share this value: the first writes it, the second reads it. The bare pointer
    // is used only by callbacks that beginFrame() and restart() run after checking that the owner
    // is alive.
    auto from = std::make_shared<Vector3>();
    return start(t.gameObject(), &t.gameObject(), duration, [tp, from, get] { *from = get(*tp); },
                 [tp, from, to, set](float f) { set(*tp, *from + (to - *from) * f); });
}
Vector3 localPos(Transform& t) { return t.localPosition(); }
}  // namespace

TweenHandle Tween::moveLocal(Transform& t, Vector3 to, float duration) {
    return tweenVector(t, to, duration, localPos, [](Transform& x, Vector3 v) { x.setLocalPosition(v); });
}

TweenHandle Tween::moveLocalX(Transform& t, float to, float duration) {
    Transform* tp = &t;
    auto from = std::make_shared<float>();
    return start(t.gameObject(), &t.gameObject(), duration, [tp, from] { *from = tp->localPosition().x; },
                 [tp, from, to](float f) {
                     // The position is read again at each step and only x is changed, so a
                     // moveLocalY() on the same transform can run at the same time.
                     Vector3 p = tp->localPosition();
                     p.x = *from + (to - *from) * f;
                     tp->setLocalPosition(p);
                 });
}

TweenHandle Tween::moveLocalY(Transform& t, float to, float duration) {
    Transform* tp = &t;
    auto from = std::make_shared<float>();
    return start(t.gameObject(), &t.gameObject(), duration, [tp, from] { *from = tp->localPosition().y; },
                 [tp, from, to](float f) {
                     // Likewise leaves x and z as they are at this moment.
                     Vector3 p = tp->localPosition();
                     p.y = *from + (to - *from) * f;
                     tp->setLocalPosition(p);
                 });
}

TweenHandle Tween::move(Transform& t, Vector3 worldTo, float duration) {
    return tweenVector(t, worldTo, duration, [](Transform& x) { return x.position(); },
                       [](Transform& x, Vector3 v) { x.setPosition(v); });
}

TweenHandle Tween::scale(Transform& t, Vector3 to, float duration) {
    return tweenVector(t, to, duration, [](Transform& x) { return x.localScale(); },
                       [](Transform& x, Vector3 v) { x.setLocalScale(v); });
}

TweenHandle Tween::rotateLocal(Transform& t, float degrees, float duration) {
    Transform* tp = &t;
    auto from = std::make_shared<float>();
    // Blends the plain numbers without looking for the shorter way round: from 350 to 10 it turns
    // back through 340 degrees.
    return start(t.gameObject(), &t.gameObject(), duration, [tp, from] { *from = tp->localRotation(); },
                 [tp, from, degrees](float f) { tp->setLocalRotation(*from + (degrees - *from) * f); });
}

TweenHandle Tween::moveAnchored(RectTransform& r, Vector2 to, float duration) {
    RectTransform* rp = &r;
    auto from = std::make_shared<Vector2>();
    // The owner is the component itself, while the object is passed too so that cancel() and
    // isTweening() find the tween by its GameObject.
    return start(r, &r.gameObject(), duration, [rp, from] { *from = rp->anchoredPosition; },
                 [rp, from, to](float f) { rp->anchoredPosition = *from + (to - *from) * f; });
}

namespace {
template <class T>
TweenHandle tweenColour(T& target, std::function<Color(Color from, float f)> blend, float duration) {
    T* tp = &target;
    auto from = std::make_shared<Color>();
    // The component is the owner here, so the tween ends with it even if its object lives on.
    return start(target, &target.gameObject(), duration, [tp, from] { *from = tp->color; },
                 [tp, from, blend](float f) { tp->color = blend(*from, f); });
}
std::function<Color(Color, float)> toAlpha(float alpha) {
    // Red, green and blue come from the captured colour and are written back at each step, so a
    // change made to them during the fade is overwritten.
    return [alpha](Color c, float f) { return Color{c.r, c.g, c.b, c.a + (alpha - c.a) * f}; };
}
std::function<Color(Color, float)> toColour(Color to) {
    return [to](Color c, float f) {
        return Color{c.r + (to.r - c.r) * f, c.g + (to.g - c.g) * f, c.b + (to.b - c.b) * f, c.a + (to.a - c.a) * f};
    };
}
}  // namespace

TweenHandle Tween::fade(SpriteRenderer& s, float alpha, float duration) { return tweenColour(s, toAlpha(alpha), duration); }
TweenHandle Tween::fade(Graphic& g, float alpha, float duration) { return tweenColour(g, toAlpha(alpha), duration); }
TweenHandle Tween::color(SpriteRenderer& s, Color to, float duration) { return tweenColour(s, toColour(to), duration); }
TweenHandle Tween::color(Graphic& g, Color to, float duration) { return tweenColour(g, toColour(to), duration); }

TweenHandle Tween::fade(GameObject& o, float alpha, float duration) {
    struct Parts {
        std::vector<Ref<SpriteRenderer>> sprites;
        std::vector<Ref<Graphic>> graphics;
        std::vector<float> from;
    };
    auto parts = std::make_shared<Parts>();
    GameObject* op = &o;
    return start(o, &o, duration,
                 [op, parts] {
                     // The parts are gathered at the first step, so children added later do not
                     // fade. Their alphas go into one list, sprites first and then graphics, and
                     // the step below must read it in that order.
                     collectColours(*op, parts->sprites, parts->graphics);
                     for (auto& s : parts->sprites) parts->from.push_back(s->color.a);
                     for (auto& g : parts->graphics) parts->from.push_back(g->color.a);
                 },
                 [parts, alpha](float f) {
                     size_t i = 0;
                     for (auto& s : parts->sprites) {
                         // The index moves on even when the part is gone; otherwise the parts
                         // after it would take the wrong start alpha. Each part blends from its
                         // own: 1 and 0.5 fading to 0 are 0.5 and 0.25 at half way.
                         float a0 = parts->from[i++];
                         if (SpriteRenderer* sp = s) sp->color.a = a0 + (alpha - a0) * f;
                     }
                     for (auto& g : parts->graphics) {
                         float a0 = parts->from[i++];
                         if (Graphic* gp = g) gp->color.a = a0 + (alpha - a0) * f;
                     }
                 });
}

TweenHandle Tween::value(Object& owner, float from, float to, float duration, std::function<void(float)> update) {
    const GameObject* object = nullptr;
    // Finds the GameObject that cancel() and isTweening() compare with. For an owner that is
    // neither a component nor a GameObject it stays null, and those two do not see the tween.
    if (auto* c = dynamic_cast<Component*>(&owner)) object = &c->gameObject();
    else if (auto* g = dynamic_cast<GameObject*>(&owner)) object = g;
    // The start value is given, so there is nothing to capture. `update` gets the blended number:
    // from 10 to 20 at an eased 0.25 it is 12.5.
    return start(owner, object, duration, [] {}, [from, to, update](float f) { update(from + (to - from) * f); });
}

void Tween::cancel(GameObject& o) {
    // Only tweens made for this very object match; those of its children go on. They are marked
    // and not erased, so a call from inside a tween's callback leaves the list intact.
    if (TweenSystem* r = runner())
        for (auto& s : r->tweens())
            if (s->object == &o) s->killed = true;
}

bool Tween::isTweening(const GameObject& o) {
    // Killed and finished tweens stay listed until the sweep in beginFrame(), so the flags have to
    // be tested as well.
    if (TweenSystem* r = runner())
        for (auto& s : r->tweens())
            if (s->object == &o && !s->killed && !s->finished && s->ownerAlive()) return true;
    return false;
}

void Tween::cancelAll() {
    if (TweenSystem* r = runner())
        for (auto& s : r->tweens()) s->killed = true;
}

size_t Tween::activeCount() {
    // Counts by the same test as isTweening(), so a tween killed a moment ago is already left out.
    size_t n = 0;
    if (TweenSystem* r = runner())
        for (auto& s : r->tweens())
            if (!s->killed && !s->finished && s->ownerAlive()) ++n;
    return n;
}

}  // namespace flail
