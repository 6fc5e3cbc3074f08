// The game's side of the application: its subsystems, one ordered list
// installed after the engine's (the autoplay bot, when asked for, plays
// before the match watch notes the outcome), and the reset of its match state.
#include "app/Game.h"

#include "camera/FollowCamera.h"
#include "camera/SlowMotion.h"
#include "control/AutoplayBot.h"
#include "control/PlayerDriver.h"
#include "fighter/BulletPool.h"
#include "fighter/DamageTally.h"
#include "fighter/Health.h"
#include "fighter/HitEffectManagers.h"
#include "fighter/HitTitlePool.h"
#include "fighter/WeaponBackToArena.h"
#include "frontend/StartManager.h"
#include "match/CoinTextPool.h"
#include "match/EndlessSpawner.h"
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
#include "progression/BoosterManager.h"
#include "progression/DailyReward.h"
#include "progression/LevelManager.h"
#include "progression/MissionManager.h"
#include "progression/ModeTable.h"
#include "progression/SelectModeManager.h"
#include "review/Heartbeat.h"
#include "services/AdConfig.h"
#include "services/LeaderboardPoster.h"
#include "services/Notices.h"
#include "services/SharingRewards.h"
#include "state/AudioOptions.h"
#include "state/FirstRun.h"
#include "state/MatchFlags.h"
#include "state/ModeInPlay.h"
#include "state/MusicManager.h"
#include "state/SettingsKeys.h"
#include "state/SoundManager.h"
#include "state/Wallet.h"

namespace flail {

void installGameSubsystems(Engine& engine, const CommandLine& options) {
    if (options.autoplay)
        AutoplayBot::install(engine.scene(), botSkillNamed(options.botSkill).value_or(BotSkill::Medium));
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

// A run stopped in the middle of an endless run (a quit, SIGTERM) keeps its
// kills against the best, as the fall would have; the last save follows.
void stopGame() {
    EndlessSpawner* endless = EndlessSpawner::Instance_;
    if (endless && endless->count > PlayerPrefs::GetInt(Keys::BESTKILL))
        PlayerPrefs::SetInt(Keys::BESTKILL, endless->count);
}

namespace {
void resetServicesState() {
    LeaderboardPoster::instance = nullptr;
    SharingRewards::Instance = nullptr;
    SharingRewards::invite = SharingRewards::share = false;
    Notices::Instance = nullptr;
}
}  // namespace

void resetMatchState() {
    MatchFlags::reset();
    Wallet::reset();
    ModeInPlay::reset();

    Roster::Instance = nullptr;
    Roster::firstEnemy = nullptr;
    Roster::secondEnemy = nullptr;
    Roster::killsThisRun = 0;
    LevelScreens::Instance = nullptr;
    LevelScreens::healthUpbtn = LevelScreens::killAllbtns = LevelScreens::Killb = nullptr;
    LevelScreens::playerObject = nullptr;
    LevelScreens::tempText = LevelScreens::keptCoins = 0;
    LevelScreens::levelCompletedNumb = 0;
    LevelScreens::ischeckBosslevel = false;
    TwoPlayerScreens::Instance = nullptr;
    EndlessSpawner::Instance_ = nullptr;
    WaveSpawner::Instance_ = nullptr;
    Hud::Instance = nullptr;
    Hud::previousValue = Hud::currentValue = Hud::totalValue = 0;
    StarCompletionScript::countStar = 0;
    StarReveal::starReveal = nullptr;
    ModeProgressBar::barObj = nullptr;
    ModeProgressBar::countLevel = 0;
    MissionManager::Instance = nullptr;
    BoosterManager::instance = nullptr;
    BoosterManager::UsedSkill = false;
    MissionManager::starCount = MissionManager::starCount2 = MissionManager::starCount3 = false;
    FollowCamera::Instance = nullptr;
    SlowMotion::Instance = nullptr;
    Health::checkDistance = false;
    CoinTextPool::Instance = nullptr;
    DailyReward::Instance = nullptr;
    StartManager::Instance = nullptr;
    SelectModeManager::Instance = nullptr;
    SelectModeScript::Instance = nullptr;
    LevelManager::Instance = nullptr;

    PlayerDriver::Instance = nullptr;
    PlayerDriver::SecondInstance = nullptr;
    AutoplayBot::stats = {};
    AdConfig::reset();
    resetServicesState();

    BulletPool::Instance = nullptr;
    BulletPool::stats = {};
    WeaponBackToArena::checkedOut = 0;
    DamageTally::byKind.clear();
    DamageTally::ownWeaponByFighter.clear();

    HitCircleManager::Instance = nullptr;
    HitSmokeManager::Instance = nullptr;
    HitBurstManager::Instance = nullptr;
    DeathBurstManager::Instance = nullptr;
    DeathRingManager::Instance = nullptr;
    HitTitlePool::Instance = nullptr;

    MusicManager::Instance = nullptr;
    AudioOptions::Instance = nullptr;
    AudioOptions::soundOff = false;
    SoundManager::Instance = nullptr;
    SoundManager::deadenemy = AudioClip{};
    SoundManager::audioDemo = nullptr;

    Heartbeat::beats = 0;
}

}  // namespace flail
