#pragma once
// On each pooled effect: once its particles have ended the effect goes idle
// (inactive), which hands it back to its pool.
#include "platform/render/Particles.h"

namespace flail {

class PooledEffectReturn : public Component {
public:
    Ref<ParticleSystem> pars;  // the effect's particles; taken from the object when empty

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
};

}  // namespace flail
