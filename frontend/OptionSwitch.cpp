/*
 * Keeps one stored flag, its picture and the running game in step. Start reads the flag into
 * _status before it hooks up the buttons, so a press flips the stored choice; each press then
 * redraws the picture, saves the value and has the audio and comfort options applied again.
 */
#include "frontend/OptionSwitch.h"

#include "platform/data/SettingsStore.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIWidgets.h"
#include "state/AudioOptions.h"
#include "state/Comfort.h"

namespace flail {

void OptionSwitch::Start() {
    // Stored as 1 for on and 0 for off; a number other than 1 also reads as off.
    _status = PlayerPrefs::GetInt(key, defaultOn ? 1 : 0) == 1;
    changeStatus(_status);
    for (const Ref<Button>& button : buttons)
        if (button) button->onClick.AddListener([this] { OnClickButton(); });
}

void OptionSwitch::changeStatus(bool on) {
    if (go_On) go_On->SetActive(on);
    if (go_Off) go_Off->SetActive(!on);
}

void OptionSwitch::OnClickButton() {
    _status = !_status;
    changeStatus(_status);
    UpToPref();
}

void OptionSwitch::UpToPref() {
    PlayerPrefs::SetInt(key, _status ? 1 : 0);
    PlayerPrefs::Save();
    if (AudioOptions* board = AudioOptions::Instance) board->changeInfo();
    else AudioOptions::applyToGame();  // a panel without a switch-board still counts
    Comfort::applyToGame();
}

}  // namespace flail

using flail::OptionSwitch;
FLAIL_COMPONENT(OptionSwitch) {
    type.field("key", &OptionSwitch::key);
    type.field("defaultOn", &OptionSwitch::defaultOn);
    type.field("buttons", &OptionSwitch::buttons);
    type.field("go_On", &OptionSwitch::go_On);
    type.field("go_Off", &OptionSwitch::go_Off);
    type.operation("OnClickButton", &OptionSwitch::OnClickButton);
}
