/*
 * Runs the main menu as a set of panels that are shown and hidden by hand, with a fade and a
 * camera slide around many of the switches. Awake publishes Instance and reads the first-run
 * result before Start picks the opening panel from it. After that, the click_ methods switch
 * panels, the lists reach the menu through the MenuEvents callbacks, and Update passes the back
 * key to back(), which undoes the topmost layer. Leaving for a game scene goes through launch,
 * whose launching_ flag blocks back() and a second launch from then on.
 */
#include "frontend/StartManager.h"

#include <filesystem>

#include "camera/MenuCameraSlide.h"
#include "camera/ScreenFade.h"
#include "frontend/ControlsPage.h"
#include "frontend/JoystickSideOption.h"
#include "frontend/MenuExtras.h"
#include "frontend/MenuFocus.h"
#include "frontend/Multiplayer.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/Project.h"
#include "platform/data/SettingsStore.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIGraphics.h"
#include "progression/DailyReward.h"
#include "progression/LevelManager.h"
#include "progression/MenuEvents.h"
#include "progression/SelectModeManager.h"
#include "services/LeaderboardPoster.h"
#include "services/SharingRewards.h"
#include "state/AudioOptions.h"
#include "state/FirstRun.h"
#include "state/ModeInPlay.h"
#include "state/MusicManager.h"
#include "state/SettingsKeys.h"
#include "state/Wallet.h"

namespace flail {

void showPanel(GameObject* panel, bool shown) {
    if (panel) panel->SetActive(shown);
}

void StartManager::Awake() {
    Instance = this;
    listenToTheLists();
    FirstRunResult firstRun = runFirstRunBlock();
    // Kept in the member because the stored ToLevel is cleared just below, and Start still needs
    // the answer.
    loadLevel = firstRun.loadLevel;
    firstTimePlayGame = firstRun.firstTimePlayGame;
    // Read once: a later visit to the menu opens on its start panel again.
    if (loadLevel) PlayerPrefs::SetInt(Keys::ToLevel, 0);
    if (coinText) coinText->setText(std::to_string(Wallet::coin));
}

// The callbacks hold no pointer to a menu; they look up Instance when called. They can therefore
// outlast this menu and do nothing until another one exists.
void StartManager::listenToTheLists() {
    MenuEvents::coinsChanged = [] {
        if (Instance && Instance->coinText) Instance->coinText->setText(std::to_string(Wallet::coin));
    };
    MenuEvents::levelListDue = [] {
        if (Instance) Instance->activeLevelManager();
    };
    MenuEvents::levelChosen = [] {
        if (!Instance) return;
        Instance->offAll();
        Instance->fade_LoadOut(0.5f);
    };
    MenuEvents::firstRun = [] { return Instance && Instance->firstTimePlayGame; };
}

void StartManager::OnDestroy() {
    // A newer menu may have put itself into Instance already; clearing it then would cut that one
    // off.
    if (Instance.get() == this) Instance = nullptr;
}

void StartManager::Start() {
    for (GameObject* panel : {GUIBoosters.get(), GUIComingSoon.get(), GUIContinue.get(), GUIExit.get(), GUIOptions.get()})
        showPanel(panel, false);
    // mode stays null unless a level was left to return to, the mode manager exists and it finds
    // the mode's name. Any gap, a missing LevelManager included, leads to the ordinary start
    // panel.
    const MODEINFO* mode = nullptr;
    if (loadLevel && SelectModeManager::Instance)
        mode = SelectModeManager::Instance->findInfoMode(ModeInPlay::nameMode);
    if (mode && LevelManager::Instance) {
        LevelManager::Instance->_setInfo(*mode);
        activeLevelManager();
    } else {
        showPanel(GUIStart, true);
        showPanel(GUISelectMode, false);
        showPanel(GUISelect, false);
        fadeIn(1.0f);
    }
    if (AudioOptions::Instance) AudioOptions::Instance->changeInfo();
    if (MusicManager::Instance) MusicManager::Instance->playClipBG();
    Wallet::GetTotalStar();
}

void StartManager::Update() {
    if (MenuFocus::backPressed()) back();
}

namespace {
// Panels are judged by their own flag, overlays by whether their parents are active too: an
// overlay switched on under a hidden parent doesn't count as open.
bool shown(GameObject* panel) { return panel && panel->activeSelf(); }
bool open(GameObject* overlay) { return overlay && overlay->activeInHierarchy(); }
}  // namespace

// Closes at most one overlay per call, the first open one in the order of the checks, and true
// tells back() to leave the panels below alone. The owners are looked up on every call and may be
// absent.
bool StartManager::closeOverlay() {
    Scene& scene = Engine::current().scene();
    if (SharingRewards* sharing = SharingRewards::Instance.get(); sharing && open(sharing->faceWindow)) {
        sharing->activeFaceWindow(false);
        return true;
    }
    if (auto* boards = scene.FindObjectOfType<LeaderboardPoster>(); boards && open(boards->boardsScreen)) {
        boards->hideLeaderBoardsUI();
        return true;
    }
    if (DailyReward* daily = DailyReward::Instance.get(); daily && open(daily->winDaily)) {
        daily->clickBackDaily();
        return true;
    }
    // Closed unanswered, the notice comes back at the next start.
    if (auto* extras = scene.FindObjectOfType<MenuExtras>(); extras && open(extras->privacyPanel)) {
        extras->privacyPanel->SetActive(false);
        return true;
    }
    return false;
}

// Walks from the top layer down and lets the first that is open use up the key press: overlays,
// multiplayer, the controls page, the joystick option, then the panels. If exit and options are
// both shown, only exit closes. With none of the panels shown the exit confirmation opens, and the
// next press finds GUIExit and closes it again.
void StartManager::back() {
    if (launching_) return;
    if (closeOverlay()) return;
    if (Multiplayer::Instance && Multiplayer::Instance->back()) return;
    if (ControlsPage* page = ControlsPage::Instance.get(); page && page->isOpen()) return page->close();
    if (auto* options = GUIOptions ? GUIOptions->GetComponent<JoystickSideOption>() : nullptr;
        options && options->GUI_OPJoy && options->GUI_OPJoy->activeInHierarchy())
        return options->clickBack();
    if (shown(GUIExit)) click_No_Exit();
    else if (shown(GUIComingSoon)) click_Back_ComingSoon();
    else if (shown(GUIOptions)) click_Back_Options();
    else if (shown(GUIBoosters)) click_Back_Boosters();
    else if (shown(GUISelect)) levelMan_clickBack();
    else if (shown(GUISelectMode)) modeMan_back();
    else if (shown(GUIContinue)) click_Back_Continue();
    else click_Exit();
}

void StartManager::fadeIn(float seconds) {
    if (fade) fade->loadIn(seconds);
}

void StartManager::fade_LoadOut(float seconds) {
    if (fade) fade->loadOut(seconds);
}

void StartManager::effect(int direction) {
    if (MenuCameraSlide::Instance) MenuCameraSlide::Instance->PlayEffect(direction);
}

void StartManager::one_player() {
    fadeIn(0.25f);
    effect(0);
    showPanel(GUIContinue, true);
    showPanel(GUIStart, false);
}

void StartManager::activeSelectMode() {
    // Puts time back to normal speed, whatever scale was in force before.
    Time::setTimeScale(1);
    showPanel(GUIContinue, false);
    showPanel(GUIStart, false);
    showPanel(GUISelect, false);
    showPanel(GUISelectMode, true);
    fadeIn(0.25f);
    effect(0);
}

void StartManager::activeLevelManager() {
    showPanel(GUIContinue, false);
    showPanel(GUISelectMode, false);
    showPanel(GUIStart, false);
    showPanel(GUISelect, true);
    fadeIn(0.25f);
    effect(1);
}

// Back from the modes leads to the continue panel, not the start panel, since one_player shows
// GUIContinue.
void StartManager::modeMan_back() {
    showPanel(GUIStart, false);
    showPanel(GUISelectMode, false);
    one_player();
}

void StartManager::click_Back_Continue() {
    fadeIn(0.25f);
    effect(1);
    showPanel(GUIContinue, false);
    showPanel(GUIStart, true);
}

// Also leaves the continue panel: closing the notice ends on the start panel.
void StartManager::click_Back_ComingSoon() {
    showPanel(GUIComingSoon, false);
    click_Back_Continue();
}

void StartManager::click_ComingSoon() { showPanel(GUIComingSoon, true); }

// Checks for the scene file before changing anything. If it is missing, the coming-soon notice
// opens and launching_ stays false, so the menu remains usable; otherwise the flag is set before
// the delay, and a double tap starts only one load.
void StartManager::launch(const std::string& scene, float fadeSeconds) {
    if (launching_) return;
    auto file = Assets::resolve("scenes", scene, ".json");
    if (!file || !std::filesystem::exists(*file)) {
        click_ComingSoon();
        return;
    }
    launching_ = true;
    fadeIn(fadeSeconds);
    effect(1);
    showPanel(GUIStart, false);
    showPanel(GUIContinue, false);
    StartCoroutine(delayLaunch(scene));
}

// scene is taken by value because the coroutine resumes after launch has returned, when the
// caller's temporary string is gone. The wait counts real time, so a time scale of 0 can't hold it
// up.
Task StartManager::delayLaunch(std::string scene) {
    if (MusicManager::Instance) MusicManager::Instance->stopMusic();
    co_await WaitForSecondsRealtime(0.25f);
    SceneManager::LoadScene(scene);
}

void StartManager::click_EndlessMode() { launch("EndlessMode", 0.5f); }
void StartManager::click_2Player() { launch("2 Player", 0.25f); }

void StartManager::click_Exit() {
    showPanel(GUIExit, true);
    showPanel(GUIComingSoon, false);
}

void StartManager::click_Yes_Exit() {
    // Saved first, since nothing after quit can be relied on to run.
    PlayerPrefs::Save();
    Device::quit(0);
}

void StartManager::click_No_Exit() {
    showPanel(GUIExit, false);
    showPanel(GUIComingSoon, false);
}

void StartManager::click_Options() {
    showPanel(GUIOptions, true);
    showPanel(GUIComingSoon, false);
}

void StartManager::click_Back_Options() {
    fadeIn(0.25f);
    effect(1);
    showPanel(GUIOptions, false);
    showPanel(GUIStart, true);
    showPanel(GUIComingSoon, false);
}

// Opens over the current panel without hiding it, so click_Back_Boosters has no panel to bring
// back.
void StartManager::click_Boosters() {
    fadeIn(0.25f);
    effect(1);
    showPanel(GUIBoosters, true);
    showPanel(GUIComingSoon, false);
}

void StartManager::click_Back_Boosters() {
    fadeIn(0.25f);
    effect(0);
    showPanel(GUIBoosters, false);
    showPanel(GUIComingSoon, false);
}

// Hides the start panel alone; the others keep their state, so a level chosen from GUISelect can
// fade out with that list still up.
void StartManager::offAll() { showPanel(GUIStart, false); }

}  // namespace flail

using flail::StartManager;
FLAIL_COMPONENT(StartManager) {
    type.field("GUIStart", &StartManager::GUIStart);
    type.field("GUISelectMode", &StartManager::GUISelectMode);
    type.field("GUISelect", &StartManager::GUISelect);
    type.field("GUIContinue", &StartManager::GUIContinue);
    type.field("GUIComingSoon", &StartManager::GUIComingSoon);
    type.field("GUIExit", &StartManager::GUIExit);
    type.field("GUIOptions", &StartManager::GUIOptions);
    type.field("GUIBoosters", &StartManager::GUIBoosters);
    type.field("fade", &StartManager::fade);
    type.field("coinText", &StartManager::coinText);
    type.operation("one_player", &StartManager::one_player);
    type.operation("activeSelectMode", &StartManager::activeSelectMode);
    type.operation("levelMan_clickBack", &StartManager::levelMan_clickBack);
    type.operation("activeLevelManager", &StartManager::activeLevelManager);
    type.operation("modeMan_back", &StartManager::modeMan_back);
    type.operation("click_Back_Continue", &StartManager::click_Back_Continue);
    type.operation("click_Back_ComingSoon", &StartManager::click_Back_ComingSoon);
    type.operation("click_ComingSoon", &StartManager::click_ComingSoon);
    type.operation("click_EndlessMode", &StartManager::click_EndlessMode);
    type.operation("click_2Player", &StartManager::click_2Player);
    type.operation("click_Exit", &StartManager::click_Exit);
    type.operation("click_Yes_Exit", &StartManager::click_Yes_Exit);
    type.operation("click_No_Exit", &StartManager::click_No_Exit);
    type.operation("click_Options", &StartManager::click_Options);
    type.operation("click_Back_Options", &StartManager::click_Back_Options);
    type.operation("click_Boosters", &StartManager::click_Boosters);
    type.operation("click_Back_Boosters", &StartManager::click_Back_Boosters);
    type.operation("offAll", &StartManager::offAll);
    type.operation("back", &StartManager::back);
    type.operation("fade_LoadOut", &StartManager::fade_LoadOut);
}
