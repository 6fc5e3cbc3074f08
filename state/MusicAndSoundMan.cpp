/*
 * Collects the enabled audio sources on enable, then mutes or unmutes them from the stored options
 * whenever changeInfo runs. Sources enabled later are not in the list until the next enable.
 */
#include "state/MusicAndSoundMan.h"

#include "platform/data/SettingsStore.h"
#include "platform/scene/TypeRegistry.h"
#include "state/BadLogic.h"
#include "state/SettingsKeys.h"

namespace flail {

void MusicAndSoundMan::OnEnable() {
    Instance = this;
    // Enabling again rebuilds the list, so no source is held twice.
    AD.clear();
    for (AudioSource* source : GetComponentsInChildren<AudioSource>())
        if (source->enabled()) AD.push_back(source);
}

void MusicAndSoundMan::changeInfo() {
    isMusic = PlayerPrefs::GetInt(Keys::MUSIC) == 1;
    isSound = PlayerPrefs::GetInt(Keys::SOUND) == 1;
    for (const Ref<AudioSource>& source : AD) {
        if (!source) continue;  // destroyed since it was collected
        source->setMute(source->CompareTag("MUSIC") ? !isMusic : !isSound);
    }
    applyToGame();
}

void MusicAndSoundMan::applyToGame() {
    // Reads the store instead of isSound because this method is static and may run without an
    // instance.
    soundOff = PlayerPrefs::GetInt(Keys::SOUND) != 1;
    BadLogic::isVibration = PlayerPrefs::GetInt(Keys::VIBRATION) == 1;
}

}  // namespace flail

using flail::MusicAndSoundMan;
FLAIL_COMPONENT(MusicAndSoundMan) { type.operation("changeInfo", &MusicAndSoundMan::changeInfo); }
