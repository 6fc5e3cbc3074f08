// The game's side of the application: its subsystems, one ordered list
// installed after the engine's (the autoplay bot, when asked for, plays
// before the match watch notes the outcome), and the reset of its match state.
#include "app/Game.h"

#include "control/AutoplayBot.h"
#include "match/EndlessSpawner.h"
#include "match/FramingWatch.h"
#include "match/Hud.h"
#include "match/LevelScreens.h"
#include "match/MatchReport.h"
#include "match/ModeProgressBar.h"
#include "match/Roster.h"
#include "match/StarCompletionScript.h"
#include "match/StarReveal.h"
#include "match/TwoPlayerScreens.h"
#include "match/WaveSpawner.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/data/SettingsStore.h"
#include "state/AudioOptions.h"
#include "state/Comfort.h"
#include "state/Controls.h"
#include "state/FirstRun.h"
#include "state/MatchFlags.h"
#include "state/ModeInPlay.h"
#include "state/JoystickHold.h"
#include "state/MusicManager.h"
#include "state/ModeTable.h"
#include "state/ResetOnNewMatch.h"
#include "state/SettingsKeys.h"
#include "state/Wallet.h"

namespace flail {

void FlailGame::installSubsystems(Engine& engine, const CommandLine& options) {
    if (options.autoplay)
        AutoplayBot::install(engine.scene(), botSkillNamed(options.botSkill).value_or(BotSkill::Medium));
    watchMatch(engine);
    watchFraming(engine);
}

// Whatever scene the game starts in, the defaults of a fresh install are in
// place and the wallet is read before anything adds to it (a level that paid
// a kill into an unread wallet would save over the player's coins). Starting
// the game launches its start scene, so the game speed is taken as a level
// launch takes it. A mode table that cannot be read stops the start, as any
// other broken data file does.
std::string FlailGame::start() {
    std::string error;
    if (!loadModeTable(&error)) return error;
    runFirstRunBlock();
    Wallet::GetTotalStar();
    MatchFlags::speedVelocity = PlayerPrefs::GetFloat(Keys::GAMESPEED);
    AudioOptions::applyToGame();
    Comfort::applyToGame();
    Controls::load();
    return "";
}

// A run stopped in the middle of an endless run (a quit, SIGTERM) keeps its
// kills against the best, as the fall would have; the last save follows.
void FlailGame::stop() {
    EndlessSpawner* endless = EndlessSpawner::Instance_;
    if (endless && endless->count > PlayerPrefs::GetInt(Keys::BESTKILL))
        PlayerPrefs::SetInt(Keys::BESTKILL, endless->count);
}

void FlailGame::addReport(nlohmann::json& report) const { addMatchReport(report); }

void resetMatchState() { MatchReset::resetAll(); }

}  // namespace flail
