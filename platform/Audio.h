#pragma once
// Sound: clips, the sources that play them and the global listener pause.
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

#include "platform/Component.h"
#include "platform/FieldCodec.h"

struct Mix_Chunk;

namespace flail {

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

    // Engine side: the decoded samples, null when no device is open.
    Mix_Chunk* chunk() const;

    struct Data;

private:
    std::shared_ptr<const Data> data_;
};

// Scene data names a clip as a string (see above), or null for none.
template <>
struct FieldCodec<AudioClip> {
    static void read(const nlohmann::json& j, AudioClip& out, LoadContext& ctx);
};

class AudioSource : public Component {
public:
    AudioClip clip;
    float volume = 1;         // 0..1
    bool loop = false;        // read when Play() starts the clip
    bool playOnAwake = true;  // play `clip` whenever the source is enabled
    bool mute = false;        // keeps playing, unheard

    ~AudioSource() override;

    // Plays `clip` from the start, or resumes it when paused.
    void Play();
    // Plays `other` once on top of whatever this source plays; `clip` is unchanged.
    void PlayOneShot(const AudioClip& other, float volumeScale = 1);
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // Whether the clip or a one-shot is playing (a paused source is not; the
    // listener's global pause does not change it).
    bool isPlaying() const;
    void setMute(bool muted);
    void setVolume(float value);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;  // picks up direct changes of `volume` and `mute`

private:
    struct Voice {
        unsigned long long token = 0;  // claims its channel on the device
        int channel = -1;              // -1: silent
        double startedAt = 0;          // on the listener's clock
        bool paused = false;
        double pausedAt = 0;           // listener's clock when paused
        float length = 0;
        bool loop = false;
        float volumeScale = 1;
    };
    Voice start(const AudioClip& which, bool looping, float volumeScale);
    void stopVoice(Voice& v);
    void pauseVoice(Voice& v);
    void resumeVoice(Voice& v);
    bool alive(const Voice& v) const;
    void forgetEnded();
    void applyVolume();

    std::vector<Voice> voices_;  // the clip's voice (if any) first, then one-shots
    bool hasClipVoice_ = false;
    float appliedVolume_ = -1;
};

class AudioListener {
public:
    // Pauses (and resumes) every source at once.
    static bool pause();
    static void setPause(bool paused);
    // Real seconds since start-up, stopped while paused: what voices are timed on.
    static double clock();
};

}  // namespace flail
