/*
 * Shows a two-page tip about the controls and lets the player pick the joystick's side. Start
 * opens the first page and then reapplies the stored side through the same setters a later choice
 * uses, so the panels, the saved value and LevelScreens are updated together from the beginning.
 * The tutorial ends through close(), which destroys this object and opens the mission panel if
 * there is one.
 */
#include "frontend/TutorialManager.h"

#include "match/LevelScreens.h"
#include "platform/data/SettingsStore.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIGraphics.h"
#include "state/SettingsKeys.h"

namespace flail {

void TutorialManager::Start() {
    // The stored number is 0 for left and 1 for right, as saveDateJoyLeft writes it.
    isJoyLeft = PlayerPrefs::GetInt(Keys::JOY_LEFT) == 0;
    TipJoystick();
    if (isJoyLeft) setJoyLeft();
    else setJoyRight();
}

void TutorialManager::showDots(int a, int b) {
    // Callers pass only 0 and 1, so two pictures are enough for both indexes.
    if (spr.size() < 2) return;  // scene data with fewer pictures keeps its dots
    if (statusA) statusA->sprite = spr[size_t(a)];
    if (statusB) statusB->sprite = spr[size_t(b)];
}

void TutorialManager::TipJoystick() {
    inTipJoy = true;
    show(joystickTip, true);
    show(ControlTip, false);
    // The first page gives statusA picture 0 and statusB picture 1; TipControl swaps them.
    showDots(0, 1);
    show(btnNext, true);
}

void TutorialManager::TipControl() {
    inTipJoy = false;
    show(joystickTip, false);
    show(ControlTip, true);
    showDots(1, 0);
    show(btnNext, false);
}

// Each call switches to the other page, whichever direction the drag had.
void TutorialManager::dragging() {
    if (inTipJoy) TipControl();
    else TipJoystick();
}

void TutorialManager::setJoyLeft() {
    isJoyLeft = true;
    saveDateJoyLeft(true);
    // The chosen side's block panel goes away and the other side's appears.
    show(panelBlockLeft, false);
    show(panelBlockRight, true);
}

void TutorialManager::setJoyRight() {
    isJoyLeft = false;
    saveDateJoyLeft(false);
    show(panelBlockLeft, true);
    show(panelBlockRight, false);
}

void TutorialManager::saveDateJoyLeft(bool left) {
    PlayerPrefs::SetInt(Keys::JOY_LEFT, left ? 0 : 1);
    PlayerPrefs::Save();
    // Comes after the save, so the choice is kept even when there is no LevelScreens to tell.
    SendInfoToGUI();
}

void TutorialManager::SendInfoToGUI() {
    LevelScreens* screens = LevelScreens::Instance;
    if (!screens) return;
    screens->joystickIsLeft = !isJoyLeft;
    screens->placeJoystick();  // the stick moves as the player picks a side
}

// Closes without touching NEVERSHOWAGAIN, unlike the method below.
void TutorialManager::clickDone() { close(); }

void TutorialManager::NeverShowAgain() {
    PlayerPrefs::SetInt(Keys::NEVERSHOWAGAIN, 1);
    PlayerPrefs::Save();
    close();
}

void TutorialManager::close() {
    // The steps after this use only LevelScreens, not this object's own members.
    Destroy(&gameObject());
    if (LevelScreens* screens = LevelScreens::Instance)
        if (GameObject* briefing = screens->MissionPanel) briefing->SetActive(true);
}

}  // namespace flail

using flail::TutorialManager;
FLAIL_COMPONENT(TutorialManager) {
    type.field("joystickTip", &TutorialManager::joystickTip);
    type.field("ControlTip", &TutorialManager::ControlTip);
    type.field("btnNext", &TutorialManager::btnNext);
    type.field("panelBlockLeft", &TutorialManager::panelBlockLeft);
    type.field("panelBlockRight", &TutorialManager::panelBlockRight);
    type.field("statusA", &TutorialManager::statusA);
    type.field("statusB", &TutorialManager::statusB);
    type.field("spr", &TutorialManager::spr);
    type.operation("TipJoystick", &TutorialManager::TipJoystick);
    type.operation("TipControl", &TutorialManager::TipControl);
    type.operation("dragging", &TutorialManager::dragging);
    type.operation("setJoyLeft", &TutorialManager::setJoyLeft);
    type.operation("setJoyRight", &TutorialManager::setJoyRight);
    type.operation("SendInfoToGUI", &TutorialManager::SendInfoToGUI);
    type.operation("clickDone", &TutorialManager::clickDone);
    type.operation("NeverShowAgain", &TutorialManager::NeverShowAgain);
}
