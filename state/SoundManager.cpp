/*
 * Plays the fight's hit, damage and death sounds, and keeps one manager in charge as scenes
 * change. Awake makes the object persistent, then Start retires the previous manager and takes
 * over Instance. The sound option is checked on every play.
 */
#include "state/SoundManager.h"

#include "platform/scene/TypeRegistry.h"
#include "state/AudioOptions.h"

namespace flail {

void SoundManager::Awake() {
    DontDestroyOnLoad(&gameObject());
    deadenemy = clipDead_Player;
    audioDemo = Audio_Damage;
}

void SoundManager::Start() {
    // Every scene brings its own sound manager and each one outlives its
    // scene, so the one it replaces goes, instead of piling up one per load.
    if (SoundManager* previous = Instance; previous && previous != this) {
        Transform* oldRoot = previous->transform().root();
        // Destroys the whole old tree, but not when both managers share a root, as this one would
        // go with it.
        if (oldRoot != transform().root()) Destroy(&oldRoot->gameObject());
    }
    Instance = this;
}

void SoundManager::playClipHit() {
    if (AudioOptions::soundOff) return;
    // A hit that lands while another is still sounding is dropped.
    if (Audio_Hit->isPlaying()) return;
    Audio_Hit->PlayOneShot(clipHit, 1);
}

void SoundManager::playClipDamage() {
    if (AudioOptions::soundOff) return;
    // Cuts off whatever this source is playing, a death sound included, so the newest blow is
    // heard from its start.
    Audio_Damage->Stop();
    Audio_Damage->PlayOneShot(clipDamage, 1);
}

void SoundManager::playClip_Dead() {
    if (AudioOptions::soundOff) return;
    Audio_Damage->PlayOneShot(clipDead_Player, 1);
}

}  // namespace flail

using flail::SoundManager;
FLAIL_COMPONENT(SoundManager) {
    type.field("Audio_Damage", &SoundManager::Audio_Damage);
    type.field("Audio_Hit", &SoundManager::Audio_Hit);
    type.field("clipHit", &SoundManager::clipHit);
    type.field("clipDamage", &SoundManager::clipDamage);
    type.field("clipDead_Player", &SoundManager::clipDead_Player);
    type.operation("playClipHit", &SoundManager::playClipHit);
    type.operation("playClipDamage", &SoundManager::playClipDamage);
    type.operation("playClip_Dead", &SoundManager::playClip_Dead);
}
