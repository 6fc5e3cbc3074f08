// The game's side of the application: its subsystems, one ordered list
// installed after the engine's (the autoplay bot, when asked for, plays
// before the match watch notes the outcome), and the reset of its match state.
#include "app/Game.h"

#include "control/AutoplayBot.h"
#include "match/MatchReport.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/data/SettingsStore.h"
#include "state/AudioOptions.h"
#include "state/FirstRun.h"
#include "state/MatchFlags.h"
#include "state/ModeTable.h"
#include "state/ResetOnNewMatch.h"
#include "state/SettingsKeys.h"
#include "state/Wallet.h"

namespace flail {

void installGameSubsystems(Engine& engine, const CommandLine& options) {
    if (options.autoplay) AutoplayBot::install(engine.scene());
    watchMatch(engine);
}

// Whatever scene the game starts in, the defaults of a fresh install are in
// place and the wallet is read before anything adds to it (a level that paid
// a kill into an unread wallet would save over the player's coins). Starting
// the game launches its start scene, so the game speed is taken as a level
// launch takes it. A mode table that cannot be read stops the start, as any
// other broken data file does.
std::string startGame() {
    std::string error;
    if (!loadModeTable(&error)) return error;
    runFirstRunBlock();
    Wallet::GetTotalStar();
    MatchFlags::speedVelocity = PlayerPrefs::GetFloat(Keys::GAMESPEED);
    AudioOptions::applyToGame();
    return "";
}

void resetMatchState() { MatchReset::resetAll(); }

}  // namespace flail
