#pragma once
// Sound clips: loaded once, shared by every source that plays them.
//
// Clips are named in scene data either by their name in the generated clips
// manifest (generated/audio/clips.json, written by the sound synthesizer at
// build time) or by a file path under assets/audio or generated/audio
// ("hits/punch.wav"). WAV files, and OGG when a device is open.
//
// Without an audio device (or headless) nothing is heard, but every source
// keeps its state as if it played: isPlaying() stays true for the clip's
// length in real seconds of the engine's clock (forever when looping), so
// game logic behaves the same with and without sound.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/data/FieldCodec.h"

namespace flail {
namespace internal {
struct ClipSamples;
}

class AudioClip {
public:
    AudioClip() = default;
    explicit operator bool() const { return data_ != nullptr; }
    bool operator==(const AudioClip& other) const { return data_ == other.data_; }

    const std::string& name() const;  // "" for the empty clip
    float length() const;             // seconds; 0 for the empty clip
    bool isMusic() const;             // the manifest's kind is "music"

    // Loads once, then cached. On failure returns the empty clip and, when
    // given, fills `error`.
    static AudioClip load(std::string_view nameOrPath, std::string* error = nullptr);
    static void clearCache();

    struct Data;

private:
    friend struct internal::ClipSamples;
    std::shared_ptr<const Data> data_;
};

// Scene data names a clip as a string (see above), or null for none.
template <>
struct FieldCodec<AudioClip> {
    static void read(const nlohmann::json& j, AudioClip& out, LoadContext& ctx);
};

}  // namespace flail
