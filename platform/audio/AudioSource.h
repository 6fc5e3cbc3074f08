#pragma once
// A component that plays clips, and the global listener pause. See AudioClip.h
// for how clips are named and how sources behave without a device.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

namespace flail {

class AudioSource : public Component {
public:
    AudioClip clip;
    float volume = 1;         // 0..1
    bool loop = false;        // read when Play() starts the clip
    bool playOnAwake = true;  // play `clip` whenever the source is enabled
    bool mute = false;        // keeps playing, unheard

    AudioSource();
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
