#pragma once
// Applies the stored MUSIC, SOUND and VIBRATION options to the audio sources
// beneath it and to the shared vibration flag. Sources created after the last
// changeInfo keep their own state.
#include <vector>

#include "platform/audio/AudioSource.h"

namespace flail {

class MusicAndSoundMan : public Component {
public:
    static inline Ref<MusicAndSoundMan> Instance;

    std::vector<Ref<AudioSource>> AD;  // enabled sources on this object and below, collected on enable
    bool isMusic = false;              // the options last applied
    bool isSound = false;

    void OnEnable() override;
    // Sources tagged "MUSIC" follow MUSIC, every other source follows SOUND.
    void changeInfo();
};

}  // namespace flail
