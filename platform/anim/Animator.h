#pragma once
// Small keyframe animations for titles, buttons and banners: named clips of
// local position, local scale, alpha and colour keys, looping or not, with
// operation events (called like SendMessage on the object) at set times.
// Alpha and colour apply to the sprites and graphics on the animator's object.
//
// Scene data:
//   {"type": "Animator", "unscaledTime": true, "clips": [
//     {"name": "pop", "loop": false,
//      "keys": [{"time": 0, "scale": [0, 0], "alpha": 0},
//               {"time": 0.25, "scale": [1.2, 1.2], "alpha": 1, "ease": "out-quad"},
//               {"time": 0.35, "scale": [1, 1]}],
//      "events": [{"time": 1.5, "operation": "disableAnim"}]}]}
// A key's "ease" shapes the way into that key. Each property blends between
// the keys that set it.
//
// It plays its current clip (at first `defaultClip`, else the first clip) from
// the start whenever it is enabled; disabled, it holds its pose.
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/anim/Tween.h"

namespace flail {

struct AnimationKey {
    float time = 0;
    std::optional<Vector3> position, scale;
    std::optional<float> alpha;
    std::optional<Color> color;
    Ease ease = Ease::Linear;
};
struct AnimationEvent {
    float time = 0;
    std::string operation;
};
struct AnimationClip {
    std::string name;
    bool loop = false;
    std::vector<AnimationKey> keys;
    std::vector<AnimationEvent> events;
    float length() const;
};

template <>
struct FieldCodec<AnimationKey> {
    static void read(const nlohmann::json& j, AnimationKey& out, LoadContext& ctx);
};
template <>
struct FieldCodec<AnimationEvent> {
    static void read(const nlohmann::json& j, AnimationEvent& out, LoadContext& ctx);
};
template <>
struct FieldCodec<AnimationClip> {
    static void read(const nlohmann::json& j, AnimationClip& out, LoadContext& ctx);
};

class Animator : public Component {
public:
    std::vector<AnimationClip> clips;
    std::string defaultClip;
    bool unscaledTime = false;
    float speed = 1;

    // Plays a clip from its start (unknown names are logged and ignored).
    void Play(std::string_view clip);
    // Back to the pose it had when created, then the current clip from its start.
    void Restart();
    // Back to the pose it had when created; the clip starts again when next enabled.
    void Rebind();
    bool isPlaying() const { return playing_; }
    const std::string& currentClip() const { return current_; }
    float time() const { return time_; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    struct Pose {
        Vector3 position, scale;
        std::vector<Color> colors;
    };
    const AnimationClip* clip() const;
    void capture(Pose& pose) const;
    void restore(const Pose& pose);
    void sample(const AnimationClip& c, float t);
    void fireEvents(const AnimationClip& c, float from, float to);

    Pose initial_;
    std::string current_;
    float time_ = 0;
    bool playing_ = false;
};

}  // namespace flail
