#include "match/LevelScreens.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "camera/ScreenFade.h"
#include "camera/SlowMotion.h"
#include "control/PlayerDriver.h"
#include "fighter/FightEvents.h"
#include "match/EndScreen.h"
#include "match/Hud.h"
#include "match/MatchEvents.h"
#include "match/MatchReport.h"
#include "match/ModeProgressBar.h"
#include "match/Roster.h"
#include "match/TwoPlayerScreens.h"
#include "platform/ads/AdServices.h"
#include "platform/anim/Animator.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/Project.h"
#include "platform/data/SettingsStore.h"
#include "platform/data/Template.h"
#include "platform/render/Render.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Joystick.h"
#include "state/Comfort.h"
#include "state/LevelStars.h"
#include "state/MatchFlags.h"
#include "state/ModeInPlay.h"
#include "state/ModeTable.h"
#include "state/MusicManager.h"
#include "state/SettingsKeys.h"

namespace flail {

namespace {

void pauseMusic(bool paused) {
    if (!MusicManager::Instance || !MusicManager::Instance->admusicBG) return;
    if (paused) MusicManager::Instance->admusicBG->Pause();
    else MusicManager::Instance->admusicBG->UnPause();
}

void stopMusic() {
    if (MusicManager::Instance) MusicManager::Instance->stopMusic();
}

// The camera back to its normal size (on pause and the end screens).
void setCamNormal() {
    if (SlowMotion::Instance) SlowMotion::Instance->SetCamNormal();
}

}  // namespace

void LevelScreens::OnEnable() {
    // The end and pause screens hide themselves on their first update.
    if (endScreen) endScreen->gameObject().SetActive(true);
    show(pauseGameScript, true);
    show(MissionPanel, true);
}

void LevelScreens::Awake() {
    if (!screenFade) screenFade = GetComponentInChildren<ScreenFade>(true);
    if (!Instance) {
        Instance = this;
        LevelInPlay::putInForce(*this, *this);
    }
    listenToTheFight();
    const auto& children = transform().children();
    if (!children.empty()) children.front()->SetParent(nullptr, true);
    levelCompletedNumb = PlayerPrefs::GetInt(Keys::LevelCompleted);
    playerObject = FindWithTag("Player");
    healthUpbtn = fromhealth;
    killAllbtns = killAllbtn;
    Killb = killAllBar;
    // Everything recorded at the end belongs to the level started here.
    played_ = levelPlayedNow();
    ModeInPlay::nameMode = played_.mode;
    ModeInPlay::nameLevel = played_.levelName();
    // A replay is a level won before, however it was reached (the level list,
    // next level, restart, or started directly), except by the menu's continue.
    ModeInPlay::replay = !ModeInPlay::continuing &&
                         decodeLevelStars(PlayerPrefs::GetInt(Keys::levelStars(played_.mode, played_.level))).state ==
                             LevelStars::State::Completed;
    ModeInPlay::continuing = false;
    // Known on creation, so the slow-motion controller's first update sees it.
    LevelInPlay::ischeckBosslevel = !EndlessMode && !TwoPlayerLevel && isBossLevel(played_);
}

void LevelScreens::listenToTheFight() {
    // The booster bar offers the health booster while the player is at 65 % or less.
    FightEvents::playerHurt = [](float left) {
        if (left <= 0.65f) {
            if (healthUpbtn) healthUpbtn->SetActive(true);
            for (auto& button : {killAllbtns, Killb})
                if (button)
                    if (auto* anim = button->GetComponent<Animator>()) anim->setEnabled(true);
        } else if (healthUpbtn) {
            healthUpbtn->SetActive(false);
        }
    };
    FightEvents::loseScreenDue = [] {
        if (Instance) Instance->OnLose();
    };
}

bool LevelScreens::isBossLevel(const LevelPlayed& level) { return levelsInMode(level.mode) - level.level == 1; }

void LevelScreens::Start() {
    // Hidden here, not by its PauseGameScript, whose first update comes only when it is first shown.
    show(pauseGameScript, false);
    if (btnJoyLeft) joystickIsLeft = PlayerPrefs::GetInt(Keys::JOY_LEFT) != 0;
    placeJoystick();
    MatchFlags::win = false;
    MatchFlags::lose = false;
    MatchFlags::boosterStrength = false;
    // A lost level's coins must not show, or count twice, after the next win.
    tempText = keptCoins = 0;
    if (LevelInPlay::ischeckBosslevel) freezeFighters();
    if (Camera* main = Camera::main()) cam = &main->transform();
    if (!Hud::Instance) {
        // A scene without a HUD (a review scene) has no countdown: it plays at once.
        ready_ = skipped_ = true;
        MatchFlags::pause = false;
        return;
    }
    MatchFlags::pause = true;
    startedAt_ = Time::realtimeSinceStartup();
    StartCoroutine(delayFix());

    if (EndlessMode) {
        show(MissionPanel, false);
        StartCoroutine(delay_ReplayLevel());
    } else if (ModeInPlay::replayLevel) {
        show(MissionPanel, false);
        StartCoroutine(delay_ReplayLevel());
        ModeInPlay::replayLevel = false;
    } else {
        if (!TwoPlayerLevel && PlayerPrefs::GetInt(Keys::NEVERSHOWAGAIN) != 1) createTutorial();
        // Without a briefing in the scene the ready sequence starts by itself.
        if (TwoPlayerLevel || !MissionPanel) {
            show(MissionPanel, false);
            StartCoroutine(delay_ReplayLevel());
        }
    }
    PlayerPrefs::SetString(Keys::MODE_CONTINUE, played_.mode);
    PlayerPrefs::SetInt(Keys::LEVEL_CONTINUE, played_.level);
    PlayerPrefs::Save();
}

void LevelScreens::createTutorial() {
    std::string error;
    Template tutorial = Template::load("frontend/canvasTutorial", &error);
    if (!tutorial) {
        Log::Warning("no tutorial: " + error);  // the briefing shows as without one
        return;
    }
    // The briefing waits until the player closes the tutorial.
    show(MissionPanel, false);
    if (GameObject* opened = Instantiate(tutorial)) opened->name = "canvasTutorial";  // found by its name
}

namespace {
TextAnchor mirrored(TextAnchor anchor) {
    int a = int(anchor);
    if (a % 3 == 0) return TextAnchor(a + 2);
    if (a % 3 == 2) return TextAnchor(a - 2);
    return anchor;
}

// An interface object and everything in it, from one side of its parent to
// the other: anchors, pivot, position and the alignment of its texts.
void mirrorAcross(RectTransform& rect) {
    float min = rect.anchorMin.x;
    rect.anchorMin.x = 1 - rect.anchorMax.x;
    rect.anchorMax.x = 1 - min;
    rect.pivot.x = 1 - rect.pivot.x;
    rect.anchoredPosition.x = -rect.anchoredPosition.x;
    if (auto* text = rect.GetComponent<Text>()) text->alignment = mirrored(text->alignment);
    for (int i = 0; i < rect.transform().childCount(); ++i)
        if (auto* child = rect.transform().GetChild(i)->gameObject().GetComponent<RectTransform>()) mirrorAcross(*child);
}
}  // namespace

void LevelScreens::placeJoystick() {
    // The scene data lays the zone out for the left side; the right side is its
    // mirror, the stick's resting place included. Two players keep their sticks
    // at opposite edges whatever the option says.
    bool onRight = !TwoPlayerLevel && PlayerPrefs::GetInt(Keys::JOY_LEFT) == 1;
    if (RectTransform* zone = joystickZone) {
        float left = std::min(zone->anchorMin.x, 1 - zone->anchorMax.x);
        float width = std::fabs(zone->anchorMax.x - zone->anchorMin.x);
        bool wasRight = zone->anchorMin.x != left;
        zone->anchorMin.x = onRight ? 1 - left - width : left;
        zone->anchorMax.x = zone->anchorMin.x + width;
        if (onRight != wasRight)
            if (auto* stick = zone->gameObject().GetComponent<Joystick>()) stick->mirrorBaseHome();
    }
    // The booster column keeps to the side the stick leaves free.
    for (const Ref<RectTransform>& booster : boosterColumn)
        if (booster && (booster->anchorMin.x > 0.5f) == onRight) mirrorAcross(*booster);
    float size = Comfort::joystickScale();
    for (Joystick* stick : Engine::current().scene().FindObjectsOfType<Joystick>(true)) stick->setSize(size);
}

void LevelScreens::freezeFighters() {
    // Every body of both fighters, or loose limbs would fall during the title.
    frozen_.clear();
    for (GameObject* fighter : {Roster::firstEnemy.get(), playerObject.get()}) {
        if (!fighter) continue;
        for (Rigidbody2D* body : fighter->GetComponentsInChildren<Rigidbody2D>(true)) {
            body->simulated = false;
            frozen_.emplace_back(body);
        }
    }
}

void LevelScreens::releaseFrozenFighters() {
    for (auto& body : frozen_)
        if (body) body->simulated = true;
    frozen_.clear();
}

Task LevelScreens::delayFix() {
    co_await WaitForSecondsRealtime(0.25f);
    if (screenFade) screenFade->loadIn(0.5f);
    if (!ready_) Time::setTimeScale(0);
}

Task LevelScreens::delay_ReplayLevel() {
    co_await WaitForSecondsRealtime(0.5f);
    SkipMission();
}

void LevelScreens::SkipMission() {
    if (skipped_) return;
    skipped_ = true;
    // The countdown starts beside the ready zoom.
    if (SlowMotion::Instance) SlowMotion::Instance->startCamZoom();
    if (Hud::Instance) Hud::Instance->startCountReady();
    if (MusicManager::Instance) MusicManager::Instance->PlayClip();
}

float LevelScreens::levelTimeScale() { return SlowMotion::Instance ? SlowMotion::Instance->timeScale : 1.f; }

void LevelScreens::restoreLevelTimeScale() {
    float scale = levelTimeScale();
    Time::setTimeScale(scale);
    Time::setFixedDeltaTime(scale * SlowMotion::stepPerScale);
}

void LevelScreens::offReady() {
    ready_ = true;
    // A pause opened during the countdown stays until the player resumes.
    if (pausedByPlayer_) return;
    restoreLevelTimeScale();
    MatchFlags::pause = false;
}

void LevelScreens::moveToCamera() {
    if (!cam) return;
    Vector3 at = transform().position();
    Vector3 camera = cam->position();
    transform().setPosition({camera.x, camera.y, at.z});
}

void LevelScreens::showPlayGroup(bool visible) {
    if (!Hud::Instance) return;
    show(Hud::Instance->GUIPlay, visible);
    show(Hud::Instance->btnPause, visible);
}

void LevelScreens::OnCompleted() {
    if (completed_) return;
    completed_ = true;
    ++winOpenings_;
    stopMusic();
    MatchFlags::pause = true;
    moveToCamera();
    if (TwoPlayerLevel) {
        if (TwoPlayerScreens::Instance) TwoPlayerScreens::Instance->_OnEndGame("2");
        noteTwoPlayerEnd("2");
    } else {
        tell(MatchEvents::missionsDue, true, played_);
        openNextLevel();
        if (endScreen) {
            endScreen->gameObject().SetActive(true);
            endScreen->onWin();
        }
        noteEnd(true);
        if (levelCompleteNumberText) levelCompleteNumberText->setText("Level " + std::to_string(levelCompletedNumb));
        ++levelCompletedNumb;
        PlayerPrefs::SetInt(Keys::LevelCompleted, levelCompletedNumb);
        PlayerPrefs::Save();
    }
    setCamNormal();
    StartCoroutine(showInterstitialSoon());
}

void LevelScreens::noteEnd(bool won) {
    LevelEnd end;
    end.scene = SceneManager::activeSceneName();
    end.won = won;
    end.stars = won && MatchEvents::missionStars ? MatchEvents::missionStars() : 0;
    end.coins = coinsEarned();
    end.clock = Hud::Instance ? Hud::Instance->timer : 0;
    end.realSeconds = Time::realtimeSinceStartup() - startedAt_;
    end.atSeconds = Time::unscaledTime();
    noteLevelEnd(end);
}

// A two-player fight records no progress; the run report still gets its winner.
void LevelScreens::noteTwoPlayerEnd(const std::string& side) {
    LevelEnd end;
    end.scene = SceneManager::activeSceneName();
    end.won = side == "2";
    end.winner = TwoPlayerScreens::winnerNumber(side);
    end.clock = Hud::Instance ? Hud::Instance->timer : 0;
    end.realSeconds = Time::realtimeSinceStartup() - startedAt_;
    end.atSeconds = Time::unscaledTime();
    noteLevelEnd(end);
}

void LevelScreens::openNextLevel() {
    int next = played_.level + 1;
    if (next > levelsInMode(played_.mode)) return;
    std::string key = Keys::levelStars(played_.mode, next);
    if (PlayerPrefs::GetInt(key) == 0) PlayerPrefs::SetInt(key, 4);
}

void LevelScreens::OnLose() {
    if (loseShown_ || !MatchFlags::lose) return;
    loseShown_ = true;
    ++loseOpenings_;
    stopMusic();
    MatchFlags::pause = true;
    moveToCamera();
    if (TwoPlayerLevel) {
        if (TwoPlayerScreens::Instance) TwoPlayerScreens::Instance->_OnEndGame("1");
        noteTwoPlayerEnd("1");
    } else {
        if (endScreen) {
            endScreen->gameObject().SetActive(true);
            endScreen->_onLose(EndlessMode);
        }
        noteEnd(false);
        // A lost replay too shows this fight's missions, never an old win's
        // ticks; a loss records nothing either way.
        if (EndlessMode) ModeInPlay::replayLevel = false;
        else tell(MatchEvents::missionsDue, false, played_);
    }
    StartCoroutine(showInterstitialSoon());
    setCamNormal();
}

void LevelScreens::click_Pause() {
    pausedByPlayer_ = true;
    if (Roster::Instance) Roster::Instance->findEnemies();
    pauseMusic(true);
    MatchFlags::pause = true;
    moveToCamera();
    showPlayGroup(false);
    if (TwoPlayerLevel) {
        if (TwoPlayerScreens::Instance) TwoPlayerScreens::Instance->clickPause();
    } else {
        show(pauseGameScript, true);
    }
    Time::setTimeScale(0);
    setCamNormal();
    tell(MatchEvents::interstitialDue, true);
}

Task LevelScreens::showInterstitialSoon() {
    co_await WaitForSecondsRealtime(0.5f);
    tell(MatchEvents::interstitialDue, false);
}

bool LevelScreens::mayResume() { return !Ads::pageShowing(); }

void LevelScreens::click_UnPause() {
    if (!mayResume()) return;
    pausedByPlayer_ = false;
    pauseMusic(false);
    if (!TwoPlayerLevel) show(pauseGameScript, false);
    if (!ready_) {
        // Still in the frozen start: the countdown's end releases it.
        if (Hud::Instance) show(Hud::Instance->GUIPlay, true);
        return;
    }
    MatchFlags::pause = false;
    restoreLevelTimeScale();
    showPlayGroup(true);
}

void LevelScreens::NoBooster() {
    pauseMusic(true);
    MatchFlags::pause = true;
    moveToCamera();
    showPlayGroup(false);
    // Stopped as on pause: at full speed the enemies would go on hitting a
    // player who is reading the offer.
    Time::setTimeScale(0);
    setCamNormal();
}

void LevelScreens::FindEnemies() {
    if (Roster::Instance) Roster::Instance->findEnemies();
}

void LevelScreens::revivePlayer() {
    if (!MatchFlags::lose || !loseShown_) return;
    // Paid for by a video that is still up: the fight comes back once the
    // player has closed it and can see it.
    if (!mayResume()) {
        if (!reviveWaiting_) StartCoroutine(reviveAfterAds());
        return;
    }
    loseShown_ = false;
    if (endScreen) endScreen->gameObject().SetActive(false);
    MatchFlags::lose = false;
    MatchFlags::pause = false;
    if (MusicManager::Instance) MusicManager::Instance->playClipBG();
    restoreLevelTimeScale();
    if (Hud::Instance) {
        Hud::Instance->hideResult();
        show(Hud::Instance->btnPause, true);
    }
    if (PlayerDriver::Instance) PlayerDriver::Instance->revivePlayer();
    // Nobody left to fight: the revived player has won.
    if (enemiesAlive() == 0 && Roster::Instance && Roster::Instance->numTotalEnemy <= 0) {
        MatchFlags::win = true;
        Roster::Instance->StartCoroutine(Roster::Instance->delayOnWin());
    }
}

Task LevelScreens::reviveAfterAds() {
    reviveWaiting_ = true;
    while (!mayResume()) co_await NextFrame{};
    reviveWaiting_ = false;
    revivePlayer();
}

bool LevelScreens::loadBuildIndex(int index) {
    const auto& scenes = ProjectSettings::get().scenes;
    if (index < 0 || index >= static_cast<int>(scenes.size())) {
        Log::Error("no scene at build index " + std::to_string(index) + ": the level stays open");
        return false;
    }
    auto file = Assets::resolve("scenes", scenes[static_cast<size_t>(index)], ".json");
    if (!file || !std::filesystem::exists(*file)) {
        Log::Error("the scene at build index " + std::to_string(index) + " (" + scenes[static_cast<size_t>(index)] +
                   ") is missing: the level stays open");
        return false;
    }
    // A paused level must not carry its stopped time into the next scene.
    Time::setTimeScale(1);
    SceneManager::LoadScene(index);
    return true;
}

void LevelScreens::click_NextLevel() {
    int next = played_.level + 1;
    if (next > levelsInMode(played_.mode)) return;
    if (screenFade) screenFade->loadOut(0.15f);
    Time::setTimeScale(1);
    SceneManager::LoadScene(played_.mode + "_" + std::to_string(next));
}

void LevelScreens::click_Restart() {
    Time::setTimeScale(1);
    SceneManager::ReloadActive();
    ModeInPlay::replayLevel = true;
}

void LevelScreens::click_ToLevels() {
    if (leaving_) return;
    leaving_ = true;
    stopMusic();
    // The menu opens on the level list of the mode just played.
    PlayerPrefs::SetInt(Keys::ToLevel, 1);
    ModeInPlay::nameMode = played_.mode;
    if (screenFade) screenFade->loadOut(0.15f);
    StartCoroutine(delayLoad_ToLevel());
}

Task LevelScreens::delayLoad_ToLevel() {
    co_await WaitForSecondsRealtime(0.15f);
    if (MatchFlags::win) openNextLevel();
    if (!loadBuildIndex(0)) stayAfterFailedLeave();
}

void LevelScreens::stayAfterFailedLeave() {
    leaving_ = false;
    PlayerPrefs::SetInt(Keys::ToLevel, 0);
    if (screenFade) screenFade->loadIn(0.15f);
}

void LevelScreens::Click_ToHome() { loadBuildIndex(0); }

void LevelScreens::ToMainMenu() {
    if (leaving_) return;
    leaving_ = true;
    stopMusic();
    if (screenFade) screenFade->loadOut(0.15f);
    StartCoroutine(delay_loadTomenu());
}

Task LevelScreens::delay_loadTomenu() {
    co_await WaitForSecondsRealtime(0.25f);
    if (!loadBuildIndex(1)) stayAfterFailedLeave();
}

void LevelScreens::changeJoyToLeft() {
    if (joystickIsLeft) return;
    joystickIsLeft = true;
    PlayerPrefs::SetInt(Keys::JOY_LEFT, 1);
    PlayerPrefs::Save();
}

void LevelScreens::changeJoyToRight() {
    if (!joystickIsLeft) return;
    joystickIsLeft = false;
    PlayerPrefs::SetInt(Keys::JOY_LEFT, 0);
    PlayerPrefs::Save();
}

void LevelScreens::unlockLevel() {
    // Only a win of the track's own level moves the track on.
    int trackMode = PlayerPrefs::GetInt(Keys::currentLevelName);
    // Never written: the track is at its start, as the first run sets it.
    int current = std::max(1, PlayerPrefs::GetInt(Keys::currentLevel));
    const ModeTable& table = ModeInPlay::MODEINFOS;
    bool tableKnows = table && trackMode >= 0 && trackMode < static_cast<int>(table->size());
    if (tableKnows && ((*table)[static_cast<size_t>(trackMode)].keyMode != played_.mode || current != played_.level))
        return;
    int maxLevel = PlayerPrefs::GetInt(Keys::maxLevel);
    // Never written (the play button not used in this run): the mode table says.
    if (maxLevel == 0) maxLevel = levelsInMode(played_.mode);

    ++current;
    PlayerPrefs::SetInt(Keys::currentLevel, current);
    PlayerPrefs::SetInt(Keys::maxLevel, maxLevel);
    ModeProgressBar::FillUp();
    if (current < maxLevel) return;

    MODEINFO* next = ModeInPlay::_MODEINFO(ModeInPlay::keyModeNext.empty() && tableKnows
                                            ? (*table)[static_cast<size_t>(trackMode)].keyNext
                                            : ModeInPlay::keyModeNext);
    int trackName = trackMode + 1;
    current = 1;
    PlayerPrefs::SetInt(Keys::currentLevel, current);
    int count = PlayerPrefs::GetInt(Keys::countLevel);
    if (count != 10) ++count;
    PlayerPrefs::SetInt(Keys::countLevel, count);
    ModeProgressBar::countLevel = count;
    // After the last mode the track starts again at the first.
    if (int wrapped = trackModeIndex(trackName); wrapped >= 0) trackName = wrapped;
    PlayerPrefs::SetInt(Keys::currentLevelName, trackName);
    if (!next) return;
    PlayerPrefs::SetInt(Keys::maxLevel, next->maxLevel);
    ModeInPlay::nameMode = next->keyMode;
    ModeInPlay::maxlevel = next->maxLevel;
    ModeInPlay::keyModeNext = next->keyNext;
    ModeInPlay::nameUI = next->nameUI;
    ModeInPlay::nameLevel = std::to_string(current);
    ModeInPlay::replay = false;
}

}  // namespace flail

using flail::LevelScreens;
FLAIL_COMPONENT(LevelScreens) {
    type.field("endScreen", &LevelScreens::endScreen);
    type.field("screenFade", &LevelScreens::screenFade);
    type.field("pauseGameScript", &LevelScreens::pauseGameScript);
    type.field("MissionPanel", &LevelScreens::MissionPanel);
    type.field("modeBoxer", &LevelScreens::modeBoxer);
    type.field("EndlessMode", &LevelScreens::EndlessMode);
    type.field("TwoPlayerLevel", &LevelScreens::TwoPlayerLevel);
    type.field("btnJoyLeft", &LevelScreens::btnJoyLeft);
    type.field("btnJoyRight", &LevelScreens::btnJoyRight);
    type.field("joystickZone", &LevelScreens::joystickZone);
    type.field("boosterColumn", &LevelScreens::boosterColumn);
    type.field("levelCompleteNumberText", &LevelScreens::levelCompleteNumberText);
    type.field("fromhealth", &LevelScreens::fromhealth);
    type.field("killAllbtn", &LevelScreens::killAllbtn);
    type.field("killAllBar", &LevelScreens::killAllBar);
    type.operation("OnLose", &LevelScreens::OnLose);
    type.operation("OnCompleted", &LevelScreens::OnCompleted);
    type.operation("click_Pause", &LevelScreens::click_Pause);
    type.operation("click_UnPause", &LevelScreens::click_UnPause);
    type.operation("offReady", &LevelScreens::offReady);
    type.operation("SkipMission", &LevelScreens::SkipMission);
    type.operation("unlockLevel", &LevelScreens::unlockLevel);
    type.operation("NoBooster", &LevelScreens::NoBooster);
    type.operation("FindEnemies", &LevelScreens::FindEnemies);
    type.operation("revivePlayer", &LevelScreens::revivePlayer);
    type.operation("click_NextLevel", &LevelScreens::click_NextLevel);
    type.operation("click_Restart", &LevelScreens::click_Restart);
    type.operation("click_ToLevels", &LevelScreens::click_ToLevels);
    type.operation("Click_ToHome", &LevelScreens::Click_ToHome);
    type.operation("ToMainMenu", &LevelScreens::ToMainMenu);
    type.operation("changeJoyToLeft", &LevelScreens::changeJoyToLeft);
    type.operation("changeJoyToRight", &LevelScreens::changeJoyToRight);
    type.operation("setInfoJoy", &LevelScreens::setInfoJoy);
}
