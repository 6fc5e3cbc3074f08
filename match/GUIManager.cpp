/*
 * Leads a level from its frozen start through pauses to the win or lose screen and on to the next
 * scene. Awake fixes which level is being played, Start resets the shared flags, SkipMission
 * begins the ready sequence and offReady lets time run. OnCompleted and OnLose open the end
 * screens, each with its own flag against a repeated call, and the click handlers pause, resume or
 * leave. BadLogic, RAMMode, PlayerPrefs and the global time scale carry the state between these
 * steps and across scenes, so whatever stops time has to be matched by restoreLevelTimeScale or by
 * a scene load that resets the scale.
 */
#include "match/GUIManager.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "camera/FadeScript.h"
#include "camera/SlowMotionScript.h"
#include "control/PlayerMovement.h"
#include "core/WaitForRealSeconds.h"
#include "match/EndGameScript.h"
#include "match/EnemiesManager.h"
#include "match/GUIScreenSpace.h"
#include "match/LevelProgressor.h"
#include "match/MatchReport.h"
#include "match/SoloModeManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/Project.h"
#include "platform/data/SettingsStore.h"
#include "platform/data/Template.h"
#include "platform/render/Render.h"
#include "platform/scene/TypeRegistry.h"
#include "progression/MissionManager.h"
#include "progression/ModeTable.h"
#include "services/SimpleAdCalling.h"
#include "state/BadLogic.h"
#include "state/LevelStars.h"
#include "state/MusicManager.h"
#include "state/RAMMode.h"
#include "state/SettingsKeys.h"

namespace flail {

namespace {

// click_Pause and NoBooster pause the track and click_UnPause resumes it. The end screens use
// stopMusic instead, which is why revivePlayer starts the music again with playClipBG.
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
    if (SlowMotionScript::Instance) SlowMotionScript::Instance->SetCamNormal();
}

}  // namespace

void GUIManager::OnEnable() {
    // The end and pause screens hide themselves on their first update.
    if (endGameScript) endGameScript->gameObject().SetActive(true);
    show(pauseGameScript, true);
    show(MissionPanel, true);
}

void GUIManager::Awake() {
    if (!fadeScript) fadeScript = GetComponentInChildren<FadeScript>(true);
    if (!Instance) Instance = this;
    const auto& children = transform().children();
    // As a root object the first child no longer follows when moveToCamera moves this one.
    if (!children.empty()) children.front()->SetParent(nullptr, true);
    levelCompletedNumb = PlayerPrefs::GetInt(Keys::LevelCompleted);
    playerObject = FindWithTag("Player");
    healthUpbtn = fromhealth;
    killAllbtns = killAllbtn;
    Killb = killbh;
    // Everything recorded at the end belongs to the level started here.
    played_ = levelPlayedNow();
    // RAMMode can be rewritten while the level is open, for instance by unlockLevel, so the code
    // that records the result reads played_ instead.
    RAMMode::nameMode = played_.mode;
    RAMMode::nameLevel = played_.levelName();
    // A replay is a level won before, however it was reached (the level list,
    // next level, restart, or started directly).
    RAMMode::replay = decodeLevelStars(PlayerPrefs::GetInt(Keys::levelStars(played_.mode, played_.level))).state ==
                      LevelStars::State::Completed;
    // Known on creation, so the slow-motion controller's first update sees it.
    ischeckBosslevel = !EndlessMode && !TwoPlayerSolo && isBossLevel(played_);
}

// Picks the level just before the mode's count: with 10 levels, 10 - 9 = 1 makes level 9 the boss
// level, while level 10 gives 0. unlockLevel moves on to the next mode after that same level.
bool GUIManager::isBossLevel(const LevelPlayed& level) { return levelsInMode(level.mode) - level.level == 1; }

void GUIManager::Start() {
    // Hidden here, not by its PauseGameScript, whose first update comes only when it is first shown.
    show(pauseGameScript, false);
    if (btnJoyLeft) joystickIsLeft = PlayerPrefs::GetInt(Keys::JOY_LEFT) != 0;
    placeJoystick();
    // These flags are static and outlive the scene, so the last level's result has to be cleared
    // before this fight is judged.
    BadLogic::win = false;
    BadLogic::lose = false;
    BadLogic::boosterStengh = false;
    // A lost level's coins must not show, or count twice, after the next win.
    tempText = keptCoins = 0;
    // Needs EnemiesManager::firstEnemy, which that class sets in its Awake, so this cannot move
    // into the Awake of this class.
    if (ischeckBosslevel) freezeFighters();
    if (Camera* main = Camera::main()) cam = &main->transform();
    if (!GUIScreenSpace::Instance) {
        // A scene without a HUD (a review scene) has no countdown: it plays at once.
        ready_ = skipped_ = true;
        BadLogic::pause = false;
        // Leaves before the continue point is saved at the end of Start, so such a scene does not
        // replace it.
        return;
    }
    // Stays set until offReady, through the briefing and the countdown.
    BadLogic::pause = true;
    startedAt_ = Time::realtimeSinceStartup();
    StartCoroutine(delayFix());

    if (EndlessMode) {
        show(MissionPanel, false);
        StartCoroutine(delay_ReplayLevel());
    } else if (RAMMode::replayLevel) {
        show(MissionPanel, false);
        StartCoroutine(delay_ReplayLevel());
        // Used up by this start, so the next level that is opened shows its briefing again.
        RAMMode::replayLevel = false;
    } else {
        if (!TwoPlayerSolo && PlayerPrefs::GetInt(Keys::NEVERSHOWAGAIN) != 1) createTutorial();
        // Without a briefing in the scene the ready sequence starts by itself.
        if (TwoPlayerSolo || !MissionPanel) {
            show(MissionPanel, false);
            StartCoroutine(delay_ReplayLevel());
        }
    }
    // Saved at the start of the level rather than at its end, so leaving midway still keeps this
    // level as the one to continue.
    PlayerPrefs::SetString(Keys::MODE_CONTINUE, played_.mode);
    PlayerPrefs::SetInt(Keys::LEVEL_CONTINUE, played_.level);
    PlayerPrefs::Save();
}

void GUIManager::createTutorial() {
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

void GUIManager::placeJoystick() {
    RectTransform* zone = joystickZone;
    if (!zone) return;
    // The scene data lays the zone out for the left side; the right side is its mirror.
    bool onRight = PlayerPrefs::GetInt(Keys::JOY_LEFT) == 1;
    // Taking the smaller margin gives the left-hand position from either side, so repeated calls
    // agree. A zone from 0.1 to 0.4 has left 0.1 and width 0.3, and its mirror runs from 0.6 to
    // 0.9; from there min(0.6, 0.1) gives 0.1 again.
    float left = std::min(zone->anchorMin.x, 1 - zone->anchorMax.x);
    float width = std::fabs(zone->anchorMax.x - zone->anchorMin.x);
    zone->anchorMin.x = onRight ? 1 - left - width : left;
    zone->anchorMax.x = zone->anchorMin.x + width;
}

void GUIManager::freezeFighters() {
    // Every body of both fighters, or loose limbs would fall during the title.
    frozen_.clear();
    for (GameObject* fighter : {EnemiesManager::firstEnemy.get(), playerObject.get()}) {
        if (!fighter) continue;
        for (Rigidbody2D* body : fighter->GetComponentsInChildren<Rigidbody2D>(true)) {
            body->simulated = false;
            // Remembered one by one, so releaseFrozenFighters wakes these bodies and does not have
            // to search the fighters again.
            frozen_.emplace_back(body);
        }
    }
}

void GUIManager::releaseFrozenFighters() {
    // A body destroyed in the meantime is passed over, and the emptied list makes a second call do
    // nothing.
    for (auto& body : frozen_)
        if (body) body->simulated = true;
    frozen_.clear();
}

Task GUIManager::delayFix() {
    co_await WaitForRealSeconds(0.25f);
    if (fadeScript) fadeScript->loadIn(0.5f);
    // If offReady has already run within the quarter second, stopping time now would freeze a
    // level that is being played.
    if (!ready_) Time::setTimeScale(0);
}

Task GUIManager::delay_ReplayLevel() {
    // delayFix stops time after 0.25 seconds, so a wait in game time would not come to its end
    // here.
    co_await WaitForRealSeconds(0.5f);
    SkipMission();
}

void GUIManager::SkipMission() {
    // The automatic start and the registered operation can both arrive here; the first one starts
    // the sequence and later ones are dropped.
    if (skipped_) return;
    skipped_ = true;
    // The ready zoom starts the countdown beside it.
    if (SlowMotionScript::Instance) SlowMotionScript::Instance->startCamZoom();
    else if (GUIScreenSpace::Instance) GUIScreenSpace::Instance->startCountReady();
    if (MusicManager::Instance) MusicManager::Instance->PlayClip();
}

float GUIManager::levelTimeScale() { return SlowMotionScript::Instance ? SlowMotionScript::Instance->timeScale : 1.f; }

void GUIManager::restoreLevelTimeScale() {
    float scale = levelTimeScale();
    Time::setTimeScale(scale);
    // The physics step shrinks with the time scale, so the number of steps per real second stays
    // the same: at half speed each step is half as long.
    Time::setFixedDeltaTime(scale * SlowMotionScript::stepPerScale);
}

// Does not wake the bodies held by freezeFighters; releaseFrozenFighters is a separate call. From
// here on click_UnPause may let time run again, because it tests ready_.
void GUIManager::offReady() {
    ready_ = true;
    restoreLevelTimeScale();
    BadLogic::pause = false;
}

void GUIManager::moveToCamera() {
    if (!cam) return;
    Vector3 at = transform().position();
    Vector3 camera = cam->position();
    // Only x and y follow the camera; the object keeps its own depth.
    transform().setPosition({camera.x, camera.y, at.z});
}

void GUIManager::showPlayGroup(bool visible) {
    if (!GUIScreenSpace::Instance) return;
    show(GUIScreenSpace::Instance->GUIPlay, visible);
    show(GUIScreenSpace::Instance->btnPause, visible);
}

void GUIManager::OnCompleted() {
    // Unlike loseShown_, which revivePlayer clears so that the player can lose again, this flag is
    // not cleared after a win.
    if (completed_) return;
    completed_ = true;
    ++winOpenings_;
    stopMusic();
    BadLogic::pause = true;
    moveToCamera();
    if (TwoPlayerSolo) {
        if (SoloModeManager::Instance) SoloModeManager::Instance->_OnEndGame("2");
        noteSoloEnd("2");
    } else {
        if (MissionManager::Instance)
            MissionManager::Instance->_setAllMisssion(true, played_.mode, played_.levelName());
        // Done before the win screen opens, so the next level's entry is already in PlayerPrefs
        // when onWin runs.
        openNextLevel();
        if (endGameScript) {
            endGameScript->gameObject().SetActive(true);
            endGameScript->onWin();
        }
        // noteEnd asks the MissionManager for the stars, so it has to follow the call that reports
        // the win to it.
        noteEnd(true);
        // The label is set before the number goes up: with 4 stored it reads "Level 4", and 5 is
        // saved.
        if (levelCompnumbtext) levelCompnumbtext->setText("Level " + std::to_string(levelCompletedNumb));
        ++levelCompletedNumb;
        PlayerPrefs::SetInt(Keys::LevelCompleted, levelCompletedNumb);
        PlayerPrefs::Save();
    }
    setCamNormal();
    StartCoroutine(showAdmob());
}

void GUIManager::noteEnd(bool won) {
    LevelEnd end;
    end.scene = SceneManager::activeSceneName();
    end.won = won;
    end.stars = won && MissionManager::Instance ? MissionManager::Instance->stars() : 0;
    end.coins = coinsEarned();
    end.clock = GUIScreenSpace::Instance ? GUIScreenSpace::Instance->timer : 0;
    // Real time since Start, so the briefing, the countdown and pauses are all included.
    end.realSeconds = Time::realtimeSinceStartup() - startedAt_;
    end.atSeconds = Time::unscaledTime();
    noteLevelEnd(end);
}

// A two-player fight records no progress; the run report still gets its winner.
void GUIManager::noteSoloEnd(const std::string& side) {
    // OnCompleted passes "2" and OnLose passes "1"; of the two, "2" is recorded as won.
    LevelEnd end;
    end.scene = SceneManager::activeSceneName();
    end.won = side == "2";
    end.winner = SoloModeManager::winnerNumber(side);
    end.clock = GUIScreenSpace::Instance ? GUIScreenSpace::Instance->timer : 0;
    end.realSeconds = Time::realtimeSinceStartup() - startedAt_;
    end.atSeconds = Time::unscaledTime();
    noteLevelEnd(end);
}

// Writes only where the stored value is still 0, so a result already recorded for the next level
// is kept and a second call changes nothing. After the last level, say 10 of 10, next is 11 and
// nothing is opened.
void GUIManager::openNextLevel() {
    int next = played_.level + 1;
    if (next > levelsInMode(played_.mode)) return;
    std::string key = Keys::levelStars(played_.mode, next);
    if (PlayerPrefs::GetInt(key) == 0) PlayerPrefs::SetInt(key, 4);
}

void GUIManager::OnLose() {
    // BadLogic::lose must be set before this call, otherwise it is ignored. loseShown_ keeps the
    // screen from opening twice for one defeat.
    if (loseShown_ || !BadLogic::lose) return;
    loseShown_ = true;
    ++loseOpenings_;
    stopMusic();
    BadLogic::pause = true;
    moveToCamera();
    if (TwoPlayerSolo) {
        if (SoloModeManager::Instance) SoloModeManager::Instance->_OnEndGame("1");
        noteSoloEnd("1");
    } else {
        if (endGameScript) {
            endGameScript->gameObject().SetActive(true);
            endGameScript->_onLose(EndlessMode);
        }
        noteEnd(false);
        // The missions hear of a defeat only when the level is neither endless nor a replay of one
        // already won.
        if (EndlessMode) RAMMode::replayLevel = false;
        else if (!RAMMode::replay && MissionManager::Instance)
            MissionManager::Instance->_setAllMisssion(false, played_.mode, played_.levelName());
    }
    StartCoroutine(showAdmob());
    setCamNormal();
}

void GUIManager::click_Pause() {
    // Refreshes the list that deleteAllEnemy works through, so it matches the enemies present when
    // the pause began.
    if (EnemiesManager::Instance) EnemiesManager::Instance->findeEnemies();
    pauseMusic(true);
    BadLogic::pause = true;
    moveToCamera();
    showPlayGroup(false);
    if (TwoPlayerSolo) {
        if (SoloModeManager::Instance) SoloModeManager::Instance->clickPause();
    } else {
        show(pauseGameScript, true);
    }
    Time::setTimeScale(0);
    setCamNormal();
    if (SimpleAdCalling::instance) SimpleAdCalling::instance->ShowAds(true);
}

Task GUIManager::showAdmob() {
    co_await WaitForRealSeconds(0.5f);
    if (SimpleAdCalling::instance) SimpleAdCalling::instance->ShowAds(false);
}

void GUIManager::click_UnPause() {
    pauseMusic(false);
    // In a two-player fight click_Pause went to the SoloModeManager and did not show this screen.
    if (!TwoPlayerSolo) show(pauseGameScript, false);
    if (!ready_) {
        // Still in the frozen start: the countdown's end releases it.
        if (GUIScreenSpace::Instance) show(GUIScreenSpace::Instance->GUIPlay, true);
        // BadLogic::pause and the stopped time are left as they are, and the pause button stays
        // hidden on this path.
        return;
    }
    BadLogic::pause = false;
    restoreLevelTimeScale();
    showPlayGroup(true);
}

// Brings about the same stopped state as click_Pause, but without its screen, enemy list or ad.
// click_UnPause undoes it.
void GUIManager::NoBooster() {
    pauseMusic(true);
    BadLogic::pause = true;
    moveToCamera();
    showPlayGroup(false);
    // Stopped as on pause: at full speed the enemies would go on hitting a
    // player who is reading the offer.
    Time::setTimeScale(0);
    setCamNormal();
}

void GUIManager::Findenemies() {
    if (EnemiesManager::Instance) EnemiesManager::Instance->findeEnemies();
}

void GUIManager::revivePlayer() {
    // Both are needed: the defeat must have been declared and its screen opened, since the steps
    // below take back what OnLose did.
    if (!BadLogic::lose || !loseShown_) return;
    loseShown_ = false;
    if (endGameScript) endGameScript->gameObject().SetActive(false);
    BadLogic::lose = false;
    BadLogic::pause = false;
    if (MusicManager::Instance) MusicManager::Instance->playClipBG();
    restoreLevelTimeScale();
    if (GUIScreenSpace::Instance) {
        GUIScreenSpace::Instance->hideResult();
        show(GUIScreenSpace::Instance->btnPause, true);
    }
    if (PlayerMovement::Instance) PlayerMovement::Instance->revivePlayer();
    // Nobody left to fight: the revived player has won.
    if (enemiesAlive() == 0 && EnemiesManager::Instance && EnemiesManager::Instance->numTotalEnemy <= 0) {
        // The count is tested as well as the living because enemiesAlive sees active fighters
        // only: while a reserve enemy is still parked it can return 0 with numTotalEnemy at 1.
        BadLogic::win = true;
        EnemiesManager::Instance->StartCoroutine(EnemiesManager::Instance->delayOnWin());
    }
}

// Checks the index and the scene file before touching anything, so on false the level is as it was
// and the caller only has to undo its own steps. With 3 scenes the valid indices are 0 to 2.
bool GUIManager::loadBuildIndex(int index) {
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

void GUIManager::click_NextLevel() {
    int next = played_.level + 1;
    if (next > levelsInMode(played_.mode)) return;
    if (fadeScript) fadeScript->loadOut(0.15f);
    Time::setTimeScale(1);
    // Scene names are the mode and the level number joined by an underscore: after level 3 of mode
    // "X" this loads "X_4".
    SceneManager::LoadScene(played_.mode + "_" + std::to_string(next));
}

void GUIManager::click_Restart() {
    Time::setTimeScale(1);
    SceneManager::ReloadActive();
    // Read by the next Start, which then passes over the briefing of an ordinary level and goes to
    // the ready sequence.
    RAMMode::replayLevel = true;
}

void GUIManager::click_ToLevels() {
    // Shared with ToMainMenu, so while the screen fades out the first choice stands and further
    // presses do nothing.
    if (leaving_) return;
    leaving_ = true;
    stopMusic();
    // The menu opens on the level list of the mode just played.
    PlayerPrefs::SetInt(Keys::ToLevel, 1);
    RAMMode::nameMode = played_.mode;
    if (fadeScript) fadeScript->loadOut(0.15f);
    StartCoroutine(delayLoad_ToLevel());
}

Task GUIManager::delayLoad_ToLevel() {
    co_await WaitForRealSeconds(0.15f);
    // Matters when the player leaves during the two seconds between the win flag and OnCompleted,
    // before the next level has been opened. If OnCompleted has already run, the second call
    // changes nothing.
    if (BadLogic::win) openNextLevel();
    if (!loadBuildIndex(0)) stayAfterFailedLeave();
}

// Takes back the leave after a failed load: buttons work again, the request for the level list is
// withdrawn and the picture fades back in. The music stays stopped.
void GUIManager::stayAfterFailedLeave() {
    leaving_ = false;
    PlayerPrefs::SetInt(Keys::ToLevel, 0);
    if (fadeScript) fadeScript->loadIn(0.15f);
}

// Loads at once, without the fade or the leaving_ flag, so a failed load leaves nothing to undo.
void GUIManager::Click_ToHome() { loadBuildIndex(0); }

void GUIManager::ToMainMenu() {
    if (leaving_) return;
    leaving_ = true;
    stopMusic();
    if (fadeScript) fadeScript->loadOut(0.15f);
    StartCoroutine(delay_loadTomenu());
}

Task GUIManager::delay_loadTomenu() {
    // Longer than the 0.15 second fade, so the screen is dark before the scene changes.
    co_await WaitForRealSeconds(0.25f);
    if (!loadBuildIndex(1)) stayAfterFailedLeave();
}

// Stores the choice without moving the zone; placeJoystick reads the stored key. Choosing the
// current side again writes nothing.
void GUIManager::changeJoyToLeft() {
    if (joystickIsLeft) return;
    joystickIsLeft = true;
    PlayerPrefs::SetInt(Keys::JOY_LEFT, 1);
    PlayerPrefs::Save();
}

void GUIManager::changeJoyToRight() {
    if (!joystickIsLeft) return;
    joystickIsLeft = false;
    PlayerPrefs::SetInt(Keys::JOY_LEFT, 0);
    PlayerPrefs::Save();
}

void GUIManager::unlockLevel() {
    // Only a win of the track's own level moves the track on.
    int trackMode = PlayerPrefs::GetInt(Keys::currentLevelName);
    // Never written: the track is at its start, as the first run sets it.
    int current = std::max(1, PlayerPrefs::GetInt(Keys::currentLevel));
    const ModeTable& table = RAMMode::MODEINFOS;
    // Without a table, or with an index outside it, the test against the track's own level is left
    // out and the win moves the track on.
    bool tableKnows = table && trackMode >= 0 && trackMode < static_cast<int>(table->size());
    if (tableKnows && ((*table)[static_cast<size_t>(trackMode)].keyMode != played_.mode || current != played_.level))
        return;
    int maxLevel = PlayerPrefs::GetInt(Keys::maxLevel);
    // Never written (the play button not used in this run): the mode table says.
    if (maxLevel == 0) maxLevel = levelsInMode(played_.mode);

    ++current;
    PlayerPrefs::SetInt(Keys::currentLevel, current);
    PlayerPrefs::SetInt(Keys::maxLevel, maxLevel);
    LevelProgressor::FillUp();
    // current already names the level after the one won: with maxLevel 10, winning level 8 gives 9
    // and ends here, while winning level 9 gives 10 and goes on to the next mode.
    if (current < maxLevel) return;

    // keyModeNext decides when it is set; otherwise the table entry of the track's present mode
    // names its successor.
    MODEINFO* next = RAMMode::_MODEINFO(RAMMode::keyModeNext.empty() && tableKnows
                                            ? (*table)[static_cast<size_t>(trackMode)].keyNext
                                            : RAMMode::keyModeNext);
    int trackName = trackMode + 1;
    current = 1;
    PlayerPrefs::SetInt(Keys::currentLevel, current);
    int count = PlayerPrefs::GetInt(Keys::countLevel);
    // Goes up by one for each mode finished and stays at 10 once it gets there.
    if (count != 10) ++count;
    PlayerPrefs::SetInt(Keys::countLevel, count);
    LevelProgressor::countLevel = count;
    // After the last mode the track starts again at the first.
    if (int wrapped = trackModeIndex(trackName); wrapped >= 0) trackName = wrapped;
    // If trackModeIndex gives a negative answer, the plain trackMode + 1 is stored.
    PlayerPrefs::SetInt(Keys::currentLevelName, trackName);
    if (!next) return;
    PlayerPrefs::SetInt(Keys::maxLevel, next->maxLevel);
    // Prepares RAMMode for level 1 of the new mode, while played_ still names the level just won.
    RAMMode::nameMode = next->keyMode;
    RAMMode::maxlevel = next->maxLevel;
    RAMMode::keyModeNext = next->keyNext;
    RAMMode::nameUI = next->nameUI;
    RAMMode::nameLevel = std::to_string(current);
    RAMMode::replay = false;
}

}  // namespace flail

using flail::GUIManager;
// The quoted names are independent of the C++ names: renaming a member does not rename the field
// or operation registered here.
FLAIL_COMPONENT(GUIManager) {
    type.field("endGameScript", &GUIManager::endGameScript);
    type.field("fadeScript", &GUIManager::fadeScript);
    type.field("pauseGameScript", &GUIManager::pauseGameScript);
    type.field("MissionPanel", &GUIManager::MissionPanel);
    type.field("modeBoxer", &GUIManager::modeBoxer);
    type.field("EndlessMode", &GUIManager::EndlessMode);
    type.field("TwoPlayerSolo", &GUIManager::TwoPlayerSolo);
    type.field("btnJoyLeft", &GUIManager::btnJoyLeft);
    type.field("btnJoyRight", &GUIManager::btnJoyRight);
    type.field("joystickZone", &GUIManager::joystickZone);
    type.field("levelCompnumbtext", &GUIManager::levelCompnumbtext);
    type.field("fromhealth", &GUIManager::fromhealth);
    type.field("killAllbtn", &GUIManager::killAllbtn);
    type.field("killbh", &GUIManager::killbh);
    type.operation("OnLose", &GUIManager::OnLose);
    type.operation("OnCompleted", &GUIManager::OnCompleted);
    type.operation("click_Pause", &GUIManager::click_Pause);
    type.operation("click_UnPause", &GUIManager::click_UnPause);
    type.operation("offReady", &GUIManager::offReady);
    type.operation("SkipMission", &GUIManager::SkipMission);
    type.operation("unlockLevel", &GUIManager::unlockLevel);
    type.operation("NoBooster", &GUIManager::NoBooster);
    type.operation("Findenemies", &GUIManager::Findenemies);
    type.operation("revivePlayer", &GUIManager::revivePlayer);
    type.operation("click_NextLevel", &GUIManager::click_NextLevel);
    type.operation("click_Restart", &GUIManager::click_Restart);
    type.operation("click_ToLevels", &GUIManager::click_ToLevels);
    type.operation("Click_ToHome", &GUIManager::Click_ToHome);
    type.operation("ToMainMenu", &GUIManager::ToMainMenu);
    type.operation("changeJoyToLeft", &GUIManager::changeJoyToLeft);
    type.operation("changeJoyToRight", &GUIManager::changeJoyToRight);
    type.operation("setInfoJoy", &GUIManager::setInfoJoy);
}
