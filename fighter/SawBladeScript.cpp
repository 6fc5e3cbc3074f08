/*
 * Plays the source's own clip on a collision unless the source is still playing, so rapid contacts
 * do not stack sounds. The stored sound setting is read once, in Start.
 */
#include "fighter/SawBladeScript.h"

#include "platform/data/SettingsStore.h"
#include "platform/scene/TypeRegistry.h"
#include "state/SettingsKeys.h"

namespace flail {

void SawBladeScript::Start() {
    if (ads && PlayerPrefs::GetInt(Keys::SOUND) != 1) ads->setMute(true);
}

void SawBladeScript::OnCollisionEnter2D(Collision2D&) {
    if (ads && !ads->isPlaying()) ads->PlayOneShot(ads->clip);
}

}  // namespace flail

using flail::SawBladeScript;
FLAIL_COMPONENT(SawBladeScript) { type.field("ads", &SawBladeScript::ads); }
