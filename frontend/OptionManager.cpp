/*
 * Lets the player choose the joystick side and stores the choice. Start reads it back, and both
 * click handlers follow the same path: set isJoyRight, redraw through showSide, then save. Nothing
 * here moves a joystick; the panel only records the side.
 */
#include "frontend/OptionManager.h"

#include "platform/data/SettingsStore.h"
#include "platform/scene/TypeRegistry.h"
#include "state/SettingsKeys.h"

namespace flail {

void OptionManager::Start() {
    show(GUI_OPJoy, false);
    // Any value other than 0 counts as right, although the handlers write only 0 and 1.
    isJoyRight = PlayerPrefs::GetInt(Keys::JOY_LEFT) != 0;
    showSide(isJoyRight);
}

void OptionManager::showSide(bool right) {
    show(tickRight, right);
    show(tickLeft, !right);
    // The button offered is the one for the other side: with 1 stored, tickRight and btnLeft are
    // shown while tickLeft and btnRight are hidden.
    show(btnLeft, right);
    show(btnRight, !right);
}

void OptionManager::clickActiveLeft() {
    isJoyRight = false;
    showSide(false);
    PlayerPrefs::SetInt(Keys::JOY_LEFT, 0);
    PlayerPrefs::Save();
}

void OptionManager::clickActiveRight() {
    isJoyRight = true;
    showSide(true);
    PlayerPrefs::SetInt(Keys::JOY_LEFT, 1);
    PlayerPrefs::Save();
}

void OptionManager::clickOpJoy() { show(GUI_OPJoy, true); }
void OptionManager::clickBack() { show(GUI_OPJoy, false); }
// Unlike clickBack, this leaves the sub-panel's own active state untouched.
void OptionManager::clickClose() { gameObject().SetActive(false); }

}  // namespace flail

using flail::OptionManager;
FLAIL_COMPONENT(OptionManager) {
    type.field("JoyLeft", &OptionManager::JoyLeft);
    type.field("JoyRight", &OptionManager::JoyRight);
    type.field("btnLeft", &OptionManager::btnLeft);
    type.field("btnRight", &OptionManager::btnRight);
    type.field("GUI_OPJoy", &OptionManager::GUI_OPJoy);
    type.field("tickLeft", &OptionManager::tickLeft);
    type.field("tickRight", &OptionManager::tickRight);
    type.operation("clickActiveLeft", &OptionManager::clickActiveLeft);
    type.operation("clickActiveRight", &OptionManager::clickActiveRight);
    type.operation("clickOpJoy", &OptionManager::clickOpJoy);
    type.operation("clickBack", &OptionManager::clickBack);
    type.operation("clickClose", &OptionManager::clickClose);
}
