#pragma once
// Hit, damage and death effects. Its object outlives scene loads; the newest
// one to start is the one callers reach, and the one it replaces is removed.
#include "platform/audio/AudioSource.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

class SoundManager : public Component {
public:
    static inline Ref<SoundManager> Instance;
    static inline AudioClip deadenemy;         // clipDead_Player of the last one created
    static inline Ref<AudioSource> audioDemo;  // Audio_Damage of the last one created
    FLAIL_RESET_ON_NEW_MATCH(Instance, deadenemy, audioDemo);

    Ref<AudioSource> Audio_Damage;  // configured: damage and death effects
    Ref<AudioSource> Audio_Hit;   // configured: hit effects
    AudioClip clipHit;            // configured
    AudioClip clipDamage;           // configured
    AudioClip clipDead_Player;    // configured

    void Awake() override;
    void Start() override;

    // Dropped while the previous hit still sounds.
    void playClipHit();
    // Cuts whatever the damage source plays and starts the damage effect.
    void playClipDamage();
    // On top of whatever the damage source plays.
    void playClip_Dead();
};

}  // namespace flail
