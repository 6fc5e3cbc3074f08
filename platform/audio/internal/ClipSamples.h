#pragma once
// A clip's decoded samples, for the audio device: null when no device is open
// (or the clip was decoded for a device since closed).
#include "platform/audio/AudioClip.h"

struct Mix_Chunk;

namespace flail::internal {

struct ClipSamples {
    static Mix_Chunk* of(const AudioClip& clip);
};

}  // namespace flail::internal
