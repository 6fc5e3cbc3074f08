#pragma once
// A saw blade's contact sound, silent unless sound effects are on.
#include "platform/audio/AudioSource.h"

namespace flail {

class SawBladeSound : public Component {
public:
    Ref<AudioSource> ads;  // configured

    void Start() override;
    void OnCollisionEnter2D(Collision2D& collision) override;
};

}  // namespace flail
