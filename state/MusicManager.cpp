/*
 * Drives two configured audio sources, one looping a random background track and one playing the
 * countdown, and exposes the controls as named operations.
 */
#include "state/MusicManager.h"

#include "platform/core/Random.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

void MusicManager::playClipBG() {
    // Stops before the empty check, so music already playing ends even when there is no track to
    // follow it.
    admusicBG->Stop();
    if (clipsBG.empty()) return;  // no tracks configured: stay silent
    admusicBG->clip = clipsBG[size_t(randomIndex())];
    admusicBG->loop = true;
    admusicBG->Play();
}

void MusicManager::stopMusic() { admusicBG->Stop(); }

void MusicManager::PlayClip() {
    adCountTime->Stop();
    adCountTime->Play();
}

// With 3 tracks the draw is 1 or 2, giving index 0 or 1. The caller rules out an empty list first.
int MusicManager::randomIndex() const { return Random::Range(1, int(clipsBG.size())) - 1; }

}  // namespace flail

using flail::MusicManager;
FLAIL_COMPONENT(MusicManager) {
    type.field("clipsBG", &MusicManager::clipsBG);
    type.field("adCountTime", &MusicManager::adCountTime);
    type.field("admusicBG", &MusicManager::admusicBG);
    type.operation("playClipBG", &MusicManager::playClipBG);
    type.operation("stopMusic", &MusicManager::stopMusic);
    type.operation("PlayClip", &MusicManager::PlayClip);
}
