/*
 * Switches a two-player level between play, its pause panel and its end panel, and leaves the
 * actual unpausing, restarting and return to the menu to GUIManager. The winner's side passes
 * through shownNumber before it is displayed, and winnerNumber offers the same mapping to other
 * code through the static Instance.
 */
#include "match/SoloModeManager.h"

#include "match/GUIManager.h"
#include "match/GUIScreenSpace.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

namespace {


}  // namespace

// Set on creation so GUIManager finds it whichever updates first.
void SoloModeManager::Awake() {
    if (!Instance) Instance = this;
}

void SoloModeManager::Start() {
    // Claims the slot only if it is still empty, so a manager that registered earlier is not
    // displaced.
    if (!Instance) Instance = this;
    show(SoloModeEndgame, false);
    show(SoloModePauseGame, false);
}

void SoloModeManager::clickPause() {
    show(SoloModePauseGame, true);
    show(SoloModeEndgame, false);
    show(CanvasPlayer2, false);
}

// Undoes clickPause: CanvasPlayer2, hidden while the pause panel is up, comes back once GUIManager
// has been told to unpause.
void SoloModeManager::click_Resume() {
    show(SoloModePauseGame, false);
    if (guiMan) guiMan->click_UnPause();
    show(CanvasPlayer2, true);
}

void SoloModeManager::click_Menu() {
    show(SoloModeEndgame, false);
    if (guiMan) guiMan->ToMainMenu();
}

void SoloModeManager::click_Retry() {
    show(SoloModeEndgame, false);
    if (guiMan) guiMan->click_Restart();
}

void SoloModeManager::click_Reset() { click_Retry(); }

// With the swap on, a beaten "Enemy" arrives as side "2" and is shown as "player 1 win !". Text
// other than "1" or "2" passes through unchanged.
std::string SoloModeManager::shownNumber(const std::string& side) const {
    if (!firstHumanSteersPlayer) return side;
    if (side == "1") return "2";
    if (side == "2") return "1";
    return side;
}

// Without a manager the side comes back as given, so callers need not check for one.
std::string SoloModeManager::winnerNumber(const std::string& side) {
    return Instance ? Instance->shownNumber(side) : side;
}

void SoloModeManager::_OnEndGame(const std::string& numberPlayer) {
    if (txtTitle) txtTitle->setText("player " + shownNumber(numberPlayer) + " win !");
    show(SoloModeEndgame, true);
    show(SoloModePauseGame, false);
    show(CanvasPlayer2, false);
    // The play HUD belongs to another object, which may be absent from the scene.
    if (GUIScreenSpace::Instance) show(GUIScreenSpace::Instance->GUIPlay, false);
}

}  // namespace flail

using flail::SoloModeManager;
FLAIL_COMPONENT(SoloModeManager) {
    type.field("guiMan", &SoloModeManager::guiMan);
    type.field("SoloModeEndgame", &SoloModeManager::SoloModeEndgame);
    type.field("SoloModePauseGame", &SoloModeManager::SoloModePauseGame);
    type.field("CanvasPlayer2", &SoloModeManager::CanvasPlayer2);
    type.field("txtTitle", &SoloModeManager::txtTitle);
    type.field("firstHumanSteersPlayer", &SoloModeManager::firstHumanSteersPlayer);
    type.operation("clickPause", &SoloModeManager::clickPause);
    type.operation("click_Resume", &SoloModeManager::click_Resume);
    type.operation("click_Menu", &SoloModeManager::click_Menu);
    type.operation("click_Retry", &SoloModeManager::click_Retry);
    type.operation("click_Reset", &SoloModeManager::click_Reset);
}
