// The game's side of the application: its subsystems, one ordered list
// installed after the engine's (the autoplay bot, when asked for, plays
// before the match watch notes the outcome), and the reset of its match state.
#include "app/Game.h"

#include "control/AutoplayBot.h"
#include "control/PlayerMovement.h"
#include "control/PlayerNumberTwoMovement.h"
#include "fighter/HitEffectManagers.h"
#include "fighter/SkillTextManager.h"
#include "match/EnemiesManager.h"
#include "match/GUIManager.h"
#include "match/GetAllEnemy.h"
#include "match/HealthScript.h"
#include "match/MatchReport.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "progression/TextCoinManager.h"
#include "review/Heartbeat.h"
#include "state/BadLogic.h"
#include "state/CoinManager.h"
#include "state/MusicAndSoundMan.h"
#include "state/MusicManager.h"
#include "state/RAMMode.h"
#include "state/SoundManager.h"

namespace flail {

void installGameSubsystems(Engine& engine, const CommandLine& options) {
    if (options.autoplay) AutoplayBot::install(engine.scene());
    watchMatch(engine);
}

void resetMatchState() {
    BadLogic::reset();
    CoinManager::reset();
    RAMMode::reset();

    EnemiesManager::Instance = nullptr;
    EnemiesManager::firstEnemy = nullptr;
    EnemiesManager::scndEnemy = nullptr;
    EnemiesManager::killsThisRun = 0;
    GUIManager::Instance = nullptr;
    GUIManager::healthUpbtn = GUIManager::killAllbtns = GUIManager::Killb = nullptr;
    GUIManager::playerObject = nullptr;
    GUIManager::tempText = 0;
    GetAllEnemy::enemyCount = 0;
    HealthScript::checkDistance = false;
    TextCoinManager::Instance = nullptr;

    PlayerMovement::Instance = nullptr;
    PlayerNumberTwoMovement::Instance = nullptr;
    AutoplayBot::stats = {};

    HitCircleManager::Instance = nullptr;
    HitSmokeManager::Instance = nullptr;
    HiAManScript::Instance = nullptr;
    HitBMan::Instance = nullptr;
    HitCircleBMan::Instance = nullptr;
    SkillTextManager::Instance = nullptr;

    MusicManager::Instance = nullptr;
    MusicAndSoundMan::Instance = nullptr;
    SoundManager::Instance = nullptr;
    SoundManager::deadenemy = AudioClip{};
    SoundManager::audioDemo = nullptr;

    Heartbeat::beats = 0;
}

}  // namespace flail
