/*
 * Plays the configured clip on a contact unless the source is still playing, so quick contacts do
 * not stack; muting is decided once, at the start.
 */
#include "fighter/SawBladeSound.h"

#include "platform/data/SettingsStore.h"
#include "platform/scene/TypeRegistry.h"
#include "state/SettingsKeys.h"

namespace flail {

void SawBladeSound::Start() {
    if (ads && PlayerPrefs::GetInt(Keys::SOUND) != 1) ads->setMute(true);
}

void SawBladeSound::OnCollisionEnter2D(Collision2D&) {
    if (ads && !ads->isPlaying()) ads->PlayOneShot(ads->clip);
}

}  // namespace flail

using flail::SawBladeSound;
FLAIL_COMPONENT(SawBladeSound) { type.field("ads", &SawBladeSound::ads); }
