/*
 * Turns the stored audio and vibration options into mutes and shared flags. OnEnable only collects
 * the sources; changeInfo has to be called afterwards to apply the options to them.
 */
#include "state/AudioOptions.h"

#include "platform/data/SettingsStore.h"
#include "platform/scene/TypeRegistry.h"
#include "state/MatchFlags.h"
#include "state/SettingsKeys.h"

namespace flail {

void AudioOptions::OnEnable() {
    Instance = this;
    AD.clear();
    // A source that is disabled at this moment is left out, and changeInfo will not touch it until
    // the next OnEnable collects again.
    for (AudioSource* source : GetComponentsInChildren<AudioSource>())
        if (source->enabled()) AD.push_back(source);
}

void AudioOptions::changeInfo() {
    isMusic = PlayerPrefs::GetInt(Keys::MUSIC) == 1;
    isSound = PlayerPrefs::GetInt(Keys::SOUND) == 1;
    for (const Ref<AudioSource>& source : AD) {
        if (!source) continue;  // destroyed since it was collected
        source->setMute(source->CompareTag("MUSIC") ? !isMusic : !isSound);
    }
    applyToGame();
}

void AudioOptions::applyToGame() {
    soundOff = PlayerPrefs::GetInt(Keys::SOUND) != 1;
    MatchFlags::isVibration = PlayerPrefs::GetInt(Keys::VIBRATION) == 1;
}

}  // namespace flail

using flail::AudioOptions;
FLAIL_COMPONENT(AudioOptions) { type.operation("changeInfo", &AudioOptions::changeInfo); }
