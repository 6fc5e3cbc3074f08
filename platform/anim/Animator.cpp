/*
 * Reads keyframe clips from scene data and plays them on one object. The codecs reject unknown
 * keys and sort each clip's keys by time, which sampling relies on. Play() and Update() move the
 * clip time, then sample() writes the pose for that time and fireEvents() sends the operations
 * passed on the way. Awake() records the object's pose before playback from OnEnable() changes it,
 * and Restart() and Rebind() go back to that record.
 */
#include "platform/anim/Animator.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/Render.h"
#include "platform/core/Time.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIGraphics.h"

namespace flail {

// --- data ------------------------------------------------------------------------

float AnimationClip::length() const {
    // An event after the last key makes the clip longer: with keys up to 0.35 and an event at 1.5
    // the length is 1.5, and the last pose is held in between. An empty clip has length 0.
    float l = 0;
    for (auto& k : keys) l = std::max(l, k.time);
    for (auto& e : events) l = std::max(l, e.time);
    return l;
}

namespace {
// A misspelt key fails the load here instead of being silently ignored.
void onlyKeys(const nlohmann::json& j, std::initializer_list<std::string_view> allowed, const char* what) {
    if (!j.is_object()) throw LoadError(std::string("expected an object for ") + what + ", got " + describeJsonKind(j));
    for (auto& [key, value] : j.items())
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            throw LoadError("unknown key \"" + key + "\" in " + what);
}
}  // namespace

void FieldCodec<AnimationKey>::read(const nlohmann::json& j, AnimationKey& out, LoadContext& ctx) {
    onlyKeys(j, {"time", "position", "scale", "alpha", "color", "ease"}, "an animation key");
    // Only the time is required. A property that is absent stays unset, and track() then skips
    // this key for that property.
    out = AnimationKey{};
    if (!j.contains("time")) throw LoadError("an animation key needs a \"time\"");
    FieldCodec<float>::read(j["time"], out.time, ctx);
    if (j.contains("position")) FieldCodec<Vector3>::read(j["position"], out.position.emplace(), ctx);
    if (j.contains("scale")) {
        Vector3& s = out.scale.emplace(1, 1, 1);
        // A single number scales x and y and leaves z at 1, so 0.5 gives (0.5, 0.5, 1). A list has
        // two or three numbers, with z again 1 when left out.
        if (j["scale"].is_number()) {
            float f = static_cast<float>(readNumber(j["scale"], ctx.range));
            s = {f, f, 1};
        } else {
            auto v = readNumbers(j["scale"], 2, 3, ctx.range);
            s = {v[0], v[1], v.size() > 2 ? v[2] : 1.f};
        }
    }
    if (j.contains("alpha")) FieldCodec<float>::read(j["alpha"], out.alpha.emplace(), ctx);
    if (j.contains("color")) FieldCodec<Color>::read(j["color"], out.color.emplace(), ctx);
    if (j.contains("ease")) FieldCodec<Ease>::read(j["ease"], out.ease, ctx);
}

void FieldCodec<AnimationEvent>::read(const nlohmann::json& j, AnimationEvent& out, LoadContext& ctx) {
    onlyKeys(j, {"time", "operation"}, "an animation event");
    if (!j.contains("time") || !j.contains("operation")) throw LoadError("an animation event needs \"time\" and \"operation\"");
    FieldCodec<float>::read(j["time"], out.time, ctx);
    FieldCodec<std::string>::read(j["operation"], out.operation, ctx);
}

void FieldCodec<AnimationClip>::read(const nlohmann::json& j, AnimationClip& out, LoadContext& ctx) {
    onlyKeys(j, {"name", "loop", "keys", "events"}, "an animation clip");
    out = AnimationClip{};
    if (j.contains("name")) FieldCodec<std::string>::read(j["name"], out.name, ctx);
    if (j.contains("loop")) FieldCodec<bool>::read(j["loop"], out.loop, ctx);
    if (j.contains("keys")) FieldCodec<std::vector<AnimationKey>>::read(j["keys"], out.keys, ctx);
    if (j.contains("events")) FieldCodec<std::vector<AnimationEvent>>::read(j["events"], out.events, ctx);
    // track() walks the keys in time order. The stable sort keeps keys of equal time in the order
    // they were written.
    std::stable_sort(out.keys.begin(), out.keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

// --- playing -----------------------------------------------------------------------

namespace {
// The colour holders on one object, in a fixed order.
template <class Fn>
void forEachColour(GameObject& o, Fn&& fn) {
    o.forEachComponent<SpriteRenderer>([&](SpriteRenderer& s) { fn(s.color); });
    o.forEachComponent<Graphic>([&](Graphic& g) { fn(g.color); });
}

Color operator+(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
Color operator-(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
Color operator*(Color a, float f) { return {a.r * f, a.g * f, a.b * f, a.a * f}; }

// Value of one property at time t: held before the first key and after the
// last, blended between the keys around t.
template <class T, class Get>
std::optional<T> track(const AnimationClip& c, float t, Get get) {
    const AnimationKey* before = nullptr;
    for (const AnimationKey& k : c.keys) {
        const std::optional<T>& v = get(k);
        if (!v) continue;
        if (k.time >= t) {
            // With no earlier key the first value is held. The second test keeps the divisor below
            // positive even if keys set from code are out of order.
            if (!before || k.time <= before->time) return *v;
            // With alpha 0 at time 0 and alpha 1 at 0.25 eased "out-quad", t = 0.125 is half way;
            // the ease turns 0.5 into 0.75, so alpha is 0.75.
            float f = evaluate(k.ease, (t - before->time) / (k.time - before->time));
            const T& a = *get(*before);
            return a + (*v - a) * f;
        }
        before = &k;
    }
    if (before) return *get(*before);
    return std::nullopt;
}

}  // namespace

const AnimationClip* Animator::clip() const {
    // The clip is looked up by name on each call, so no pointer into the public `clips` vector is
    // kept between frames.
    for (auto& c : clips)
        if (c.name == current_) return &c;
    return nullptr;
}

void Animator::capture(Pose& pose) const {
    pose.position = transform().localPosition();
    pose.scale = transform().localScale();
    pose.colors.clear();
    forEachColour(gameObject(), [&](Color& c) { pose.colors.push_back(c); });
}

void Animator::restore(const Pose& pose) {
    transform().setLocalPosition(pose.position);
    transform().setLocalScale(pose.scale);
    size_t i = 0;
    forEachColour(gameObject(), [&](Color& c) {
        // Colours are matched by position in the order capture() saw them. Holders beyond the
        // recorded count keep their colour.
        if (i < pose.colors.size()) c = pose.colors[i];
        ++i;
    });
}

void Animator::Awake() {
    capture(initial_);
    // A name already chosen by Play() is kept. With no clips at all the name stays empty, and
    // OnEnable() then plays nothing and logs nothing.
    if (current_.empty()) current_ = !defaultClip.empty() ? defaultClip : clips.empty() ? "" : clips.front().name;
}

void Animator::OnEnable() {
    if (!current_.empty()) Play(current_);
}

void Animator::Play(std::string_view name) {
    auto it = std::find_if(clips.begin(), clips.end(), [&](auto& c) { return c.name == name; });
    // An unknown name returns before any state changes, so the clip that was playing goes on.
    if (it == clips.end()) {
        Log::Warning("animator on " + this->name() + " has no clip \"" + std::string(name) + "\"");
        return;
    }
    current_ = it->name;
    time_ = 0;
    playing_ = true;
    sample(*it, 0);
    // The range excludes its lower end, so -1 is passed to include events at time 0. They are sent
    // last, when the new clip's state is already set.
    fireEvents(*it, -1, 0);
}

void Animator::Restart() {
    // A clip writes only the properties its keys set, so whatever another clip changed would stay
    // without this.
    restore(initial_);
    if (!current_.empty()) Play(current_);
}

void Animator::Rebind() {
    restore(initial_);
    playing_ = false;
    time_ = 0;
}

// Properties that no key sets are left untouched. Alpha is written after colour, so where a clip
// has both, the alpha track replaces the colour's own alpha.
void Animator::sample(const AnimationClip& c, float t) {
    Transform& tr = transform();
    if (auto p = track<Vector3>(c, t, [](const AnimationKey& k) -> const auto& { return k.position; }))
        tr.setLocalPosition(*p);
    if (auto s = track<Vector3>(c, t, [](const AnimationKey& k) -> const auto& { return k.scale; }))
        tr.setLocalScale(*s);
    auto colour = track<Color>(c, t, [](const AnimationKey& k) -> const auto& { return k.color; });
    auto alpha = track<float>(c, t, [](const AnimationKey& k) -> const auto& { return k.alpha; });
    if (colour || alpha)
        forEachColour(gameObject(), [&](Color& col) {
            if (colour) col = *colour;
            if (alpha) col.a = *alpha;
        });
}

// The range is open at `from` and closed at `to`, so an event on a frame boundary is sent once:
// with steps 1.4 to 1.5 and 1.5 to 1.6, an event at 1.5 belongs to the first.
void Animator::fireEvents(const AnimationClip& c, float from, float to) {
    for (const AnimationEvent& e : c.events)
        if (e.time > from && e.time <= to) gameObject().SendMessage(e.operation);
}

void Animator::Update() {
    if (!playing_) return;
    const AnimationClip* c = clip();
    if (!c) {
        playing_ = false;
        return;
    }
    float dt = (unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed;
    float length = c->length();
    float from = time_;
    time_ += dt;
    // A looping clip of zero length takes the other branch and stops; the loop below would never
    // end for it.
    if (c->loop && length > 0) {
        // A long frame can cross several ends. With length 1, time 0.9 and a step of 1.3, events
        // in 0.9 to 1 are sent, then a whole pass, and the time ends at 0.2.
        while (time_ > length) {
            fireEvents(*c, from, length);
            time_ -= length;
            from = -1;  // events at 0 fire again on the next pass
        }
    } else if (time_ >= length) {
        time_ = length;
        // Cleared before the events are sent, so an operation that calls Play() on this animator
        // is not undone. The clamped time makes the last pose exact.
        playing_ = false;
    }
    sample(*c, time_);
    fireEvents(*c, from, time_);
}

}  // namespace flail

using namespace flail;

FLAIL_COMPONENT(Animator) {
    type.field("clips", &Animator::clips);
    type.field("defaultClip", &Animator::defaultClip);
    type.field("unscaledTime", &Animator::unscaledTime);
    type.field("speed", &Animator::speed);
    type.operation("Restart", &Animator::Restart);
    type.operation("Rebind", &Animator::Rebind);
}
