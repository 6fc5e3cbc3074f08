#pragma once
// One small manager per hit-effect kind, reached through its Instance by the
// contact resolution and the death sequence. Each plays an effect of its pool
// (`ob`) at a world position.
#include "fighter/EffectKindPool.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

// The quick ring on every hit.
class HitCircleManager : public Component {
public:
    static inline Ref<HitCircleManager> Instance;
    FLAIL_RESET_ON_NEW_MATCH(Instance);
    Ref<EffectKindPool> ob;  // configured

    void Start() override { Instance = this; }
    void playHit(Vector3 pos);
};

// Smoke where a hit lands, with the hit sound. A hit within 1 unit of the
// last smoke neither smokes nor sounds, however long ago that smoke was.
class HitSmokeManager : public Component {
public:
    static inline Ref<HitSmokeManager> Instance;
    FLAIL_RESET_ON_NEW_MATCH(Instance);
    Ref<EffectKindPool> ob;  // configured
    Vector3 posLate;              // where the last smoke was played

    void Start() override;
    void playEffect(Vector3 pos);
};

// The spark burst of the hits that deal damage.
class HitBurstManager : public Component {
public:
    static inline Ref<HitBurstManager> Instance;
    FLAIL_RESET_ON_NEW_MATCH(Instance);
    Ref<EffectKindPool> ob;  // configured

    void Awake() override { Instance = this; }
    void play(Vector3 pos);
};

// The big burst at a fighter's death.
class DeathBurstManager : public Component {
public:
    static inline Ref<DeathBurstManager> Instance;
    FLAIL_RESET_ON_NEW_MATCH(Instance);
    Ref<EffectKindPool> ob;  // configured

    void Awake() override { Instance = this; }
    void play(Vector3 pos);
};

// The ring shock at a fighter's death.
class DeathRingManager : public Component {
public:
    static inline Ref<DeathRingManager> Instance;
    FLAIL_RESET_ON_NEW_MATCH(Instance);
    Ref<EffectKindPool> ob;  // configured

    void Awake() override { Instance = this; }
    void play(Vector3 pos);
};

}  // namespace flail
