#pragma once
// Background music and the countdown sound of a scene. Each scene that needs
// music carries its own; the last one enabled is the one callers reach.
#include <vector>

#include "platform/audio/AudioSource.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

class MusicManager : public Component {
public:
    static inline Ref<MusicManager> Instance;
    FLAIL_RESET_ON_NEW_MATCH(Instance);

    std::vector<AudioClip> clipsBG;  // configured: background tracks
    Ref<AudioSource> adCountTime;    // configured: plays the countdown
    Ref<AudioSource> admusicBG;      // configured: plays the music

    void OnEnable() override { Instance = this; }

    // Restarts the music on a randomly chosen track, looping.
    void playClipBG();
    void stopMusic();
    // The countdown sound from its start.
    void PlayClip();
    // (random integer in [1, n)) - 1: the last of several tracks is never
    // chosen, so scene data lists a track twice to make it playable.
    int randomIndex() const;
};

}  // namespace flail
