/*
 * Plays hit, damage and death effects through two audio sources, each effect first checking the
 * class-wide soundOff. Awake makes the object persistent and publishes its death clip and damage
 * source; Start then takes over as Instance and removes the predecessor.
 */
#include "state/SoundManager.h"

#include "platform/scene/TypeRegistry.h"
#include "state/MusicAndSoundMan.h"

namespace flail {

void SoundManager::Awake() {
    DontDestroyOnLoad(&gameObject());
    deadenemy = clipDead_Player;
    audioDemo = Audio_Dame;
}

void SoundManager::Start() {
    // Every scene brings its own sound manager and each one outlives its
    // scene, so the one it replaces goes, instead of piling up one per load.
    if (SoundManager* previous = Instance; previous && previous != this) {
        // The whole root object is destroyed, not just the component. If both managers sit under
        // one root, destroying it would take this one too, so the old one is left alone.
        Transform* oldRoot = previous->transform().root();
        if (oldRoot != transform().root()) Destroy(&oldRoot->gameObject());
    }
    Instance = this;
}

void SoundManager::playClipHit() {
    if (MusicAndSoundMan::soundOff) return;
    if (Audio_Hit->isPlaying()) return;
    Audio_Hit->PlayOneShot(clipHit, 1);
}

void SoundManager::playClipDame() {
    if (MusicAndSoundMan::soundOff) return;
    // Death effects share this source, so a damage effect also cuts a death sound still playing.
    Audio_Dame->Stop();
    Audio_Dame->PlayOneShot(clipDame, 1);
}

void SoundManager::playClip_Dead() {
    if (MusicAndSoundMan::soundOff) return;
    Audio_Dame->PlayOneShot(clipDead_Player, 1);
}

}  // namespace flail

using flail::SoundManager;
FLAIL_COMPONENT(SoundManager) {
    type.field("Audio_Dame", &SoundManager::Audio_Dame);
    type.field("Audio_Hit", &SoundManager::Audio_Hit);
    type.field("clipHit", &SoundManager::clipHit);
    type.field("clipDame", &SoundManager::clipDame);
    type.field("clipDead_Player", &SoundManager::clipDead_Player);
    type.operation("playClipHit", &SoundManager::playClipHit);
    type.operation("playClipDame", &SoundManager::playClipDame);
    type.operation("playClip_Dead", &SoundManager::playClip_Dead);
}
