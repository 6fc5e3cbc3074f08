#pragma once
// Applies the stored MUSIC, SOUND and VIBRATION options to the audio sources
// beneath it and to the shared vibration flag. Sound effects outside it (the
// sound manager that outlives scenes, body parts' impacts) follow the
// class-wide soundOff, so the switch-board itself need not outlive its scene.
#include <vector>

#include "platform/audio/AudioSource.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

class AudioOptions : public Component {
public:
    static inline Ref<AudioOptions> Instance;
    FLAIL_RESET_ON_NEW_MATCH(Instance);

    std::vector<Ref<AudioSource>> AD;  // enabled sources on this object and below, collected on enable
    bool isMusic = false;              // the options last applied
    bool isSound = false;

    // SOUND was off when the options were last applied: effects stay silent.
    static inline bool soundOff = false;
    FLAIL_RESET_ON_NEW_MATCH(soundOff);

    void OnEnable() override;
    // Sources tagged "MUSIC" follow MUSIC, every other source follows SOUND.
    void changeInfo();
    // The part of changeInfo that reaches the whole game: vibration and soundOff.
    static void applyToGame();
};

}  // namespace flail
