/*
 * Keeps one stored on/off setting and its two pictures in step. Start reads the setting and hooks
 * up the buttons; a click then flips _status, redraws, saves and has the audio settings applied.
 */
#include "frontend/OptionChil.h"

#include "platform/data/SettingsStore.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIWidgets.h"
#include "state/MusicAndSoundMan.h"

namespace flail {

void OptionChil::Start() {
    // Only a stored 1 reads as on; any other number shows the option as off.
    _status = PlayerPrefs::GetInt(key) == 1;
    changeStatus(_status);
    for (const Ref<Button>& button : bttn)
        if (button) button->onClick.AddListener([this] { OnClickButton(); });
}

void OptionChil::changeStatus(bool on) {
    if (go_On) go_On->SetActive(on);
    if (go_Off) go_Off->SetActive(!on);
}

void OptionChil::OnClickButton() {
    _status = !_status;
    changeStatus(_status);
    UpToPref();
}

void OptionChil::UpToPref() {
    // Stored before the audio settings are applied, so that code reading the setting from there on
    // finds the new value.
    PlayerPrefs::SetInt(key, _status ? 1 : 0);
    PlayerPrefs::Save();
    if (MusicAndSoundMan* board = MusicAndSoundMan::Instance) board->changeInfo();
    else MusicAndSoundMan::applyToGame();  // a panel without a switch-board still counts
}

}  // namespace flail

using flail::OptionChil;
FLAIL_COMPONENT(OptionChil) {
    type.field("key", &OptionChil::key);
    type.field("bttn", &OptionChil::bttn);
    type.field("go_On", &OptionChil::go_On);
    type.field("go_Off", &OptionChil::go_Off);
    type.operation("OnClickButton", &OptionChil::OnClickButton);
}
