/*
 * Switches a two-player level between its play, pause and result panels, passes resume, restart
 * and menu on to guiMan, and turns the winning side into the number the players see. The result
 * panel and the static winnerNumber both go through shownNumber, so they name the same winner.
 * Instance goes to the first object to claim it and is not replaced while it is set.
 */
#include "match/TwoPlayerScreens.h"

#include "match/Hud.h"
#include "match/LevelScreens.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

namespace {


}  // namespace

// Set on creation so LevelScreens finds it whichever updates first.
void TwoPlayerScreens::Awake() {
    if (!Instance) Instance = this;
}

void TwoPlayerScreens::Start() {
    if (!Instance) Instance = this;
    // Both panels start hidden; CanvasPlayer2 is left as the scene has it.
    show(TwoPlayerEndgame, false);
    show(TwoPlayerPauseGame, false);
}

void TwoPlayerScreens::clickPause() {
    show(TwoPlayerPauseGame, true);
    show(TwoPlayerEndgame, false);
    show(CanvasPlayer2, false);
}

void TwoPlayerScreens::click_Resume() {
    // A refused resume leaves before anything changes, so the pause panel stays up and the game is
    // not unpaused.
    if (!LevelScreens::mayResume()) return;
    show(TwoPlayerPauseGame, false);
    if (guiMan) guiMan->click_UnPause();
    show(CanvasPlayer2, true);
}

// From the end panel or the pause panel: the pair can always go home.
void TwoPlayerScreens::click_Menu() {
    show(TwoPlayerEndgame, false);
    show(TwoPlayerPauseGame, false);
    if (guiMan) guiMan->ToMainMenu();
}

void TwoPlayerScreens::click_Retry() {
    show(TwoPlayerEndgame, false);
    if (guiMan) guiMan->click_Restart();
}

void TwoPlayerScreens::click_Reset() { click_Retry(); }

// With firstHumanSteersPlayer set the two numbers swap: side "1" is shown as 2 and side "2" as 1.
// Other text passes through unchanged.
std::string TwoPlayerScreens::shownNumber(const std::string& side) const {
    if (!firstHumanSteersPlayer) return side;
    if (side == "1") return "2";
    if (side == "2") return "1";
    return side;
}

// Static so that callers need no instance; without one the side comes back unswapped.
std::string TwoPlayerScreens::winnerNumber(const std::string& side) {
    return Instance ? Instance->shownNumber(side) : side;
}

void TwoPlayerScreens::_OnEndGame(const std::string& numberPlayer) {
    if (txtTitle) txtTitle->setText("player " + shownNumber(numberPlayer) + " win !");
    show(TwoPlayerEndgame, true);
    show(TwoPlayerPauseGame, false);
    show(CanvasPlayer2, false);
    if (Hud::Instance) show(Hud::Instance->GUIPlay, false);
}

}  // namespace flail

using flail::TwoPlayerScreens;
FLAIL_COMPONENT(TwoPlayerScreens) {
    type.field("guiMan", &TwoPlayerScreens::guiMan);
    type.field("TwoPlayerEndgame", &TwoPlayerScreens::TwoPlayerEndgame);
    type.field("TwoPlayerPauseGame", &TwoPlayerScreens::TwoPlayerPauseGame);
    type.field("CanvasPlayer2", &TwoPlayerScreens::CanvasPlayer2);
    type.field("txtTitle", &TwoPlayerScreens::txtTitle);
    type.field("firstHumanSteersPlayer", &TwoPlayerScreens::firstHumanSteersPlayer);
    type.operation("clickPause", &TwoPlayerScreens::clickPause);
    type.operation("click_Resume", &TwoPlayerScreens::click_Resume);
    type.operation("click_Menu", &TwoPlayerScreens::click_Menu);
    type.operation("click_Retry", &TwoPlayerScreens::click_Retry);
    type.operation("click_Reset", &TwoPlayerScreens::click_Reset);
}
