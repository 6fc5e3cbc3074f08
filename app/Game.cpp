// The game's subsystems, one ordered list, installed after the engine's: the
// autoplay bot (when asked for) plays before the match watch notes the outcome.
#include "control/AutoplayBot.h"
#include "match/MatchReport.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/data/SettingsStore.h"
#include "state/BadLogic.h"
#include "state/CoinManager.h"
#include "state/FirstRun.h"
#include "state/SettingsKeys.h"

namespace flail {

void installGameSubsystems(Engine& engine, const CommandLine& options) {
    if (options.autoplay) AutoplayBot::install(engine.scene());
    watchMatch(engine);
}

// Whatever scene the game starts in, the defaults of a fresh install are in
// place and the wallet is read before anything adds to it (a level that paid
// a kill into an unread wallet would save over the player's coins). Starting
// the game launches its start scene, so the game speed is taken as a level
// launch takes it.
void startGame() {
    runFirstRunBlock();
    CoinManager::GetToltalStar();
    BadLogic::speedVelocity = PlayerPrefs::GetFloat(Keys::GAMESPEED);
}

}  // namespace flail
