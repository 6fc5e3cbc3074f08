/*
 * Keeps one mixer device in a single static state and lends its channels to voices. play() records
 * the caller's token as owner of the channel it got, and halt, pause, resume and setVolume act
 * only while that token still matches, so a late call from an old voice does nothing. A source's
 * own pause is stored per channel, apart from the listener's global pause, so lifting one leaves
 * the other in force. AudioSystem ties opening and closing to the run.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"

namespace flail {
namespace {

struct DeviceState {
    bool open = false;
    // Starts at 1 because 0 in `owner` marks a channel that belongs to nobody.
    unsigned long long nextToken = 1;
    unsigned generation = 0;
    std::array<unsigned long long, AudioDevice::kChannels> owner{};
    std::array<bool, AudioDevice::kChannels> sourcePaused{};
};

DeviceState& device() {
    static DeviceState d;
    return d;
}

// A silent voice carries channel -1 and fails the range check, so callers need not test for it.
bool owns(int channel, unsigned long long token) {
    return device().open && channel >= 0 && channel < AudioDevice::kChannels && token != 0 &&
           device().owner[channel] == token;
}

// Adding 0.5 before the cast rounds to the nearest step: with a maximum of 128, 0.3 gives 38.4 and
// becomes 38, and 1 stays 128.
int mixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

bool AudioDevice::isOpen() { return device().open; }

bool AudioDevice::open() {
    DeviceState& d = device();
    if (d.open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Debug(std::string("audio: ") + SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG);  // OGG clips need it; WAV does not
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Debug(std::string("audio: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    d.open = true;
    ++d.generation;
    d.owner.fill(0);
    d.sourcePaused.fill(false);
    // Clips loaded while silent have no samples; load them again on next use.
    AudioClip::clearCache();
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Info(std::string("audio: device open (") + (driver ? driver : "unknown driver") + ")");
    return true;
}

void AudioDevice::close() {
    DeviceState& d = device();
    if (!d.open) return;
    // Playback stops before the cached clips are dropped, and the clips are dropped while the
    // mixer is still open; the library goes last.
    Mix_HaltChannel(-1);
    d.open = false;
    AudioClip::clearCache();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

unsigned AudioDevice::generation() { return device().generation; }

unsigned long long AudioDevice::newToken() { return device().nextToken++; }

int AudioDevice::play(Mix_Chunk* chunk, bool loop, unsigned long long token, float volume) {
    DeviceState& d = device();
    if (!d.open || !chunk) return -1;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
        Log::Debug("audio: every channel is busy; a sound is dropped");
        return -1;
    }
    // Overwriting the owner is what cuts off the voice that had this channel before.
    d.owner[channel] = token;
    d.sourcePaused[channel] = false;
    Mix_Volume(channel, mixVolume(volume));
    // A sound started during the global pause is held at once; pauseAll(false) lets it go, as its
    // own pause flag is clear.
    if (AudioListener::pause()) Mix_Pause(channel);
    return channel;
}

void AudioDevice::halt(int channel, unsigned long long token) {
    if (!owns(channel, token)) return;
    Mix_HaltChannel(channel);
    device().owner[channel] = 0;
}

void AudioDevice::pause(int channel, unsigned long long token) {
    if (!owns(channel, token)) return;
    device().sourcePaused[channel] = true;
    Mix_Pause(channel);
}

// Under the global pause only the flag changes here, and pauseAll(false) resumes the channel
// later.
void AudioDevice::resume(int channel, unsigned long long token) {
    if (!owns(channel, token)) return;
    device().sourcePaused[channel] = false;
    if (!AudioListener::pause()) Mix_Resume(channel);
}

void AudioDevice::setVolume(int channel, unsigned long long token, float volume) {
    if (owns(channel, token)) Mix_Volume(channel, mixVolume(volume));
}

void AudioDevice::pauseAll(bool paused) {
    DeviceState& d = device();
    if (!d.open) return;
    for (int c = 0; c < kChannels; ++c) {
        if (d.owner[c] == 0) continue;
        if (paused)
            Mix_Pause(c);
        else if (!d.sourcePaused[c])
            Mix_Resume(c);
    }
}

// --- the subsystem -------------------------------------------------------------

// Headless runs never open a device, so they stay deterministic and quiet.
AudioSystem::AudioSystem(bool headless) {
    if (headless || !AudioDevice::open()) Log::Info("audio: no device, running silent");
}

// After finish() this second close returns at once, because the device is no longer open.
AudioSystem::~AudioSystem() { AudioDevice::close(); }

void AudioSystem::finish() { AudioDevice::close(); }

}  // namespace flail
