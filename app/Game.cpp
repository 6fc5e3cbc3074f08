// The game's side of the application: its subsystems, one ordered list
// installed after the engine's (the autoplay bot, when asked for, plays
// before the match watch notes the outcome), and the reset of its match state.
#include "app/Game.h"

#include "camera/CameraScript.h"
#include "camera/SlowMotionScript.h"
#include "control/AutoplayBot.h"
#include "match/SoloModeManager.h"
#include "control/PlayerMovement.h"
#include "control/PlayerNumberTwoMovement.h"
#include "fighter/BulletPoolingManager.h"
#include "fighter/DamageTally.h"
#include "fighter/HitEffectManagers.h"
#include "fighter/SkillTextManager.h"
#include "fighter/WeaponCheckOut.h"
#include "match/EndlessModeManager.h"
#include "match/EnemiesManager.h"
#include "match/GUIManager.h"
#include "match/GUIScreenSpace.h"
#include "match/GetAllEnemy.h"
#include "match/HealthScript.h"
#include "match/LevelProgressor.h"
#include "match/MatchReport.h"
#include "match/StarCompletionScript.h"
#include "match/VikingSpawnEnemy.h"
#include "match/starFxController.h"
#include "platform/core/Engine.h"
#include "platform/data/SettingsStore.h"
#include "frontend/StartManager.h"
#include "progression/BoosterManager.h"
#include "progression/DailyManager.h"
#include "progression/LevelManager.h"
#include "progression/MissionManager.h"
#include "progression/SelectModeManager.h"
#include "progression/ModeTable.h"
#include "progression/TextCoinManager.h"
#include "review/Heartbeat.h"
#include "services/FacebookManager.h"
#include "services/LeaderboardController.h"
#include "services/ToastMessage.h"
#include "state/BadLogic.h"
#include "state/CoinManager.h"
#include "state/FirstRun.h"
#include "state/JoystickHold.h"
#include "state/MusicAndSoundMan.h"
#include "state/MusicManager.h"
#include "state/RAMMode.h"
#include "state/SettingsKeys.h"
#include "state/SoundManager.h"
#include "services/AdsIds.h"

namespace flail {

void FlailGame::installSubsystems(Engine& engine, const CommandLine& options) {
    if (options.autoplay) AutoplayBot::install(engine.scene());
    watchMatch(engine);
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
    CoinManager::GetToltalStar();
    BadLogic::speedVelocity = PlayerPrefs::GetFloat(Keys::GAMESPEED);
    MusicAndSoundMan::applyToGame();
    return "";
}

void FlailGame::addReport(nlohmann::json& report) const { addMatchReport(report); }

namespace {
void resetServicesState() {
    LeaderboardController::instance = nullptr;
    FacebookManager::Instance = nullptr;
    FacebookManager::invite = FacebookManager::share = false;
    ToastMessage::Instance = nullptr;
}
}  // namespace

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
    GUIManager::tempText = GUIManager::keptCoins = 0;
    GUIManager::levelCompletedNumb = 0;
    GUIManager::ischeckBosslevel = false;
    SoloModeManager::Instance = nullptr;
    EndlessModeManager::Instance_ = nullptr;
    VikingSpawnEnemy::Instance_ = nullptr;
    GUIScreenSpace::Instance = nullptr;
    GUIScreenSpace::previousValue = GUIScreenSpace::currentValue = GUIScreenSpace::totalValue = 0;
    StarCompletionScript::countStar = 0;
    starFxController::myStarFxController = nullptr;
    LevelProgressor::barObj = nullptr;
    LevelProgressor::countLevel = 0;
    MissionManager::Instance = nullptr;
    BoosterManager::instance = nullptr;
    BoosterManager::UsedSkill = false;
    MissionManager::starCount = MissionManager::starCount2 = MissionManager::starCount3 = false;
    CameraScript::Instance = nullptr;
    SlowMotionScript::Instance = nullptr;
    GetAllEnemy::enemyCount = 0;
    HealthScript::checkDistance = false;
    TextCoinManager::Instance = nullptr;
    DailyManager::Instance = nullptr;
    StartManager::Instance = nullptr;
    SelectModeManager::Instance = nullptr;
    SelectModeScript::Instance = nullptr;
    LevelManager::Instance = nullptr;

    PlayerMovement::Instance = nullptr;
    PlayerNumberTwoMovement::Instance = nullptr;
    AutoplayBot::stats = {};
    JoystickHold::held = false;
    AdsIds::reset();
    resetServicesState();

    BulletPoolingManager::Instance = nullptr;
    BulletPoolingManager::stats = {};
    WeaponCheckOut::checkedOut = 0;
    DamageTally::byKind.clear();

    HitCircleManager::Instance = nullptr;
    HitSmokeManager::Instance = nullptr;
    HiAManScript::Instance = nullptr;
    HitBMan::Instance = nullptr;
    HitCircleBMan::Instance = nullptr;
    SkillTextManager::Instance = nullptr;

    MusicManager::Instance = nullptr;
    MusicAndSoundMan::Instance = nullptr;
    MusicAndSoundMan::soundOff = false;
    SoundManager::Instance = nullptr;
    SoundManager::deadenemy = AudioClip{};
    SoundManager::audioDemo = nullptr;

    Heartbeat::beats = 0;
}

}  // namespace flail
