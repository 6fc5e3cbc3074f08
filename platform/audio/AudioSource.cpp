/*
 * Plays clips as voices, each timed on the listener's clock and, when a device gave it one, tied
 * to a mixer channel. Whether a voice has ended is worked out from its start time and length, not
 * asked of the device, which is why silent runs behave alike. The clip's voice, if there is one,
 * sits at the front of the list with hasClipVoice_ set, and one-shots follow; code that adds or
 * removes voices must keep the two in step. Update() sweeps out ended voices and applies volume
 * changes.
 */
#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/internal/ClipSamples.h"
#include "platform/core/Log.h"
#include "platform/core/internal/EngineState.h"
#include "platform/core/Time.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {
namespace {

struct ListenerState {
    bool paused = false;
    double pausedAt = 0;     // real time when the pause began
    double pausedTotal = 0;  // real seconds spent paused before that
};

ListenerState& listener() {
    static ListenerState s;
    return s;
}

}  // namespace

// --- listener --------------------------------------------------------------------

void internal::resetAudioListener() { listener() = ListenerState{}; }

bool AudioListener::pause() { return listener().paused; }

void AudioListener::setPause(bool paused) {
    ListenerState& s = listener();
    // Without this return a second pause would overwrite pausedAt and lose the time already spent
    // paused.
    if (paused == s.paused) return;
    double now = Time::realtimeSinceStartup();
    if (paused)
        s.pausedAt = now;
    else
        s.pausedTotal += std::max(0.0, now - s.pausedAt);
    s.paused = paused;
    AudioDevice::pauseAll(paused);
}

// Paused at 10 s and resumed at 15 s, the clock stands at 10 throughout, and at 17 s real time it
// reads 17 - 5 = 12.
double AudioListener::clock() {
    const ListenerState& s = listener();
    double now = s.paused ? s.pausedAt : Time::realtimeSinceStartup();
    return now - s.pausedTotal;
}

// --- source ------------------------------------------------------------------------

// Room for a few overlapping one-shots from the start: a fight plays many.
AudioSource::AudioSource() { voices_.reserve(4); }

// Halting here keeps a looping voice from sounding on after its source is gone.
AudioSource::~AudioSource() {
    for (auto& v : voices_) AudioDevice::halt(v.channel, v.token);
}

// The voice is timed even when play() returns -1, so a dropped or silent sound still counts as
// playing for its length.
AudioSource::Voice AudioSource::start(const AudioClip& which, bool looping, float volumeScale) {
    Voice v;
    v.token = AudioDevice::newToken();
    v.startedAt = AudioListener::clock();
    v.length = which.length();
    v.loop = looping;
    v.volumeScale = volumeScale;
    v.channel = AudioDevice::play(internal::ClipSamples::of(which), looping, v.token, mute ? 0 : volume * volumeScale);
    return v;
}

// A paused voice is judged at the moment it was paused, so it cannot run out while held. The
// comparison is strict: a voice of length 0 has ended at once.
bool AudioSource::alive(const Voice& v) const {
    if (v.loop) return true;
    double at = v.paused ? v.pausedAt : AudioListener::clock();
    return at - v.startedAt < v.length;
}

void AudioSource::forgetEnded() {
    for (size_t i = 0; i < voices_.size();) {
        if (alive(voices_[i])) {
            ++i;
            continue;
        }
        // Once the clip's voice goes, a one-shot may move to index 0, so the flag must be cleared
        // before that slot is looked at again.
        if (i == 0 && hasClipVoice_) hasClipVoice_ = false;
        voices_.erase(voices_.begin() + long(i));
    }
}

void AudioSource::stopVoice(Voice& v) { AudioDevice::halt(v.channel, v.token); }

void AudioSource::pauseVoice(Voice& v) {
    if (v.paused) return;
    v.paused = true;
    v.pausedAt = AudioListener::clock();
    AudioDevice::pause(v.channel, v.token);
}

void AudioSource::resumeVoice(Voice& v) {
    if (!v.paused) return;
    // Moves the start forward by the time spent paused: started at 2, paused at 5 and resumed at
    // 9, it becomes 6, so 3 seconds still count as played.
    v.startedAt += AudioListener::clock() - v.pausedAt;
    v.paused = false;
    AudioDevice::resume(v.channel, v.token);
}

// A paused clip voice is resumed and keeps its position. One still sounding is halted and
// replaced, so the clip never overlaps itself; one-shots are left alone.
void AudioSource::Play() {
    forgetEnded();
    if (hasClipVoice_ && voices_.front().paused) {
        resumeVoice(voices_.front());
        return;
    }
    if (hasClipVoice_) {
        stopVoice(voices_.front());
        voices_.erase(voices_.begin());
        hasClipVoice_ = false;
    }
    if (!clip) {
        Log::Debug("audio: " + name() + ": Play() without a clip");
        return;
    }
    voices_.insert(voices_.begin(), start(clip, loop, 1));
    hasClipVoice_ = true;
    appliedVolume_ = mute ? 0 : volume;
}

void AudioSource::PlayOneShot(const AudioClip& other, float volumeScale) {
    forgetEnded();
    if (!other) {
        Log::Debug("audio: " + name() + ": PlayOneShot() without a clip");
        return;
    }
    voices_.push_back(start(other, false, volumeScale));
}

void AudioSource::Stop() {
    for (auto& v : voices_) stopVoice(v);
    voices_.clear();
    hasClipVoice_ = false;
}

void AudioSource::Pause() {
    for (auto& v : voices_) pauseVoice(v);
}

void AudioSource::UnPause() {
    for (auto& v : voices_) resumeVoice(v);
}

// Checks alive() itself, since ended voices stay in the list until the next sweep.
bool AudioSource::isPlaying() const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [this](const Voice& v) { return !v.paused && alive(v); });
}

void AudioSource::setMute(bool muted) {
    mute = muted;
    applyVolume();
}

void AudioSource::setVolume(float value) {
    volume = std::clamp(value, 0.f, 1.f);
    applyVolume();
}

void AudioSource::applyVolume() {
    appliedVolume_ = mute ? 0 : volume;
    for (auto& v : voices_) AudioDevice::setVolume(v.channel, v.token, appliedVolume_ * v.volumeScale);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

// A disabled or inactive source falls silent, as its object left the scene.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
    // Compares with the volume last sent out, so the mixer is called only after a change.
    if ((mute ? 0 : volume) != appliedVolume_) applyVolume();
    forgetEnded();
}

}  // namespace flail

using flail::AudioSource;
// Makes the fields and the operations without arguments reachable by name; PlayOneShot() takes
// arguments and is not listed.
FLAIL_COMPONENT(AudioSource) {
    type.field("clip", &AudioSource::clip);
    type.field("volume", &AudioSource::volume);
    type.field("loop", &AudioSource::loop);
    type.field("playOnAwake", &AudioSource::playOnAwake);
    type.field("mute", &AudioSource::mute);
    type.operation("Play", &AudioSource::Play);
    type.operation("Stop", &AudioSource::Stop);
    type.operation("Pause", &AudioSource::Pause);
    type.operation("UnPause", &AudioSource::UnPause);
}
