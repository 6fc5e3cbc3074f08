/*
 * Lets the player choose the joystick's side and stores the choice under JOY_LEFT. Start reads the
 * stored value, and each side button updates isJoyRight, redraws the ticks and buttons through
 * showSide and saves at once. The remaining clicks only show or hide the sub-panel or the whole
 * panel and leave the setting alone.
 */
#include "frontend/JoystickSideOption.h"

#include "platform/data/SettingsStore.h"
#include "platform/scene/TypeRegistry.h"
#include "state/SettingsKeys.h"

namespace flail {

void JoystickSideOption::Start() {
    show(GUI_OPJoy, false);
    // Any stored value other than 0 counts as right.
    isJoyRight = PlayerPrefs::GetInt(Keys::JOY_LEFT) != 0;
    showSide(isJoyRight);
}

// The tick marks the chosen side while the button offers the other one: with right true, tickRight
// and btnLeft show, and tickLeft and btnRight are hidden.
void JoystickSideOption::showSide(bool right) {
    show(tickRight, right);
    show(tickLeft, !right);
    show(btnLeft, right);
    show(btnRight, !right);
}

void JoystickSideOption::clickActiveLeft() {
    isJoyRight = false;
    showSide(false);
    PlayerPrefs::SetInt(Keys::JOY_LEFT, 0);
    PlayerPrefs::Save();
}

void JoystickSideOption::clickActiveRight() {
    isJoyRight = true;
    showSide(true);
    PlayerPrefs::SetInt(Keys::JOY_LEFT, 1);
    PlayerPrefs::Save();
}

void JoystickSideOption::clickOpJoy() { show(GUI_OPJoy, true); }
void JoystickSideOption::clickBack() { show(GUI_OPJoy, false); }
// Deactivates this component's own object, while clickBack hides just the sub-panel.
void JoystickSideOption::clickClose() { gameObject().SetActive(false); }

}  // namespace flail

using flail::JoystickSideOption;
FLAIL_COMPONENT(JoystickSideOption) {
    type.field("JoyLeft", &JoystickSideOption::JoyLeft);
    type.field("JoyRight", &JoystickSideOption::JoyRight);
    type.field("btnLeft", &JoystickSideOption::btnLeft);
    type.field("btnRight", &JoystickSideOption::btnRight);
    type.field("GUI_OPJoy", &JoystickSideOption::GUI_OPJoy);
    type.field("tickLeft", &JoystickSideOption::tickLeft);
    type.field("tickRight", &JoystickSideOption::tickRight);
    type.operation("clickActiveLeft", &JoystickSideOption::clickActiveLeft);
    type.operation("clickActiveRight", &JoystickSideOption::clickActiveRight);
    type.operation("clickOpJoy", &JoystickSideOption::clickOpJoy);
    type.operation("clickBack", &JoystickSideOption::clickBack);
    type.operation("clickClose", &JoystickSideOption::clickClose);
}
