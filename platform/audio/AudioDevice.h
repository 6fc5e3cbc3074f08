#pragma once
// The sound device (SDL_mixer) and the audio subsystem that opens it. Every
// sound, music included, is a decoded chunk playing on one of the mixer's
// channels, so all sources work the same way. A channel belongs to the voice
// that started on it last (its token); a voice whose channel was taken over
// leaves it alone.
#include "platform/core/Engine.h"

struct Mix_Chunk;

namespace flail {

class AudioDevice {
public:
    static constexpr int kChannels = 32;

    static bool isOpen();
    // Counts the openings: samples decoded for an earlier opening are not played.
    static unsigned generation();
    // Opens the default device; false when there is none.
    static bool open();
    static void close();

    // The channel the chunk plays on, or -1 (no device, all channels busy).
    static int play(Mix_Chunk* chunk, bool loop, unsigned long long token, float volume);
    static void halt(int channel, unsigned long long token);
    static void pause(int channel, unsigned long long token);
    static void resume(int channel, unsigned long long token);
    static void setVolume(int channel, unsigned long long token, float volume);
    // The listener's global pause.
    static void pauseAll(bool paused);

    static unsigned long long newToken();
};

// Opens the device when the game starts (never when headless) and closes it
// when the run is over.
class AudioSystem : public Subsystem {
public:
    explicit AudioSystem(bool headless);
    ~AudioSystem() override;
    void finish() override;
    bool silent() const { return !AudioDevice::isOpen(); }
};

}  // namespace flail
