/*
 * Fills the level list of a mode and starts levels, either from a chosen button or through quick
 * play. The level manager gives each button its number and mode key, and the button reads its own
 * star record to show itself locked, open or completed. Both ways of starting write the mode,
 * level, next mode and replay flag to ModeInPlay before loading a scene named from mode key and
 * level. Code that runs after the load can therefore rely on those statics.
 */
#include "progression/LevelManager.h"

#include "match/StarCompletionScript.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/data/SettingsStore.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIWidgets.h"
#include "progression/MenuEvents.h"
#include "progression/SelectModeManager.h"
#include "state/LevelStars.h"
#include "state/MatchFlags.h"
#include "state/ModeTable.h"
#include "state/MusicManager.h"
#include "state/SettingsKeys.h"

namespace flail {

void takeGameSpeed() { MatchFlags::speedVelocity = PlayerPrefs::GetFloat(Keys::GAMESPEED); }

void ButtonLevel::Awake() {
    if (!btnLevel) btnLevel = GetComponent<Button>();
}

void ButtonLevel::_LoadInfo(int level, const std::string& modeKey) {
    currentLevel = level;
    key = modeKey;
    if (txtInfo) txtInfo->setText(std::to_string(level));
    levelCompleted = false;
    LevelStars record = decodeLevelStars(PlayerPrefs::GetInt(Keys::levelStars(key, level)));
    // This switches all star objects on or off together, so setColorStars must come after it to
    // leave just the earned ones showing.
    State_Stars(record.state != LevelStars::State::Locked);
    if (record.state == LevelStars::State::Open) setColorStars(0);
    if (record.state == LevelStars::State::Completed) {
        levelCompleted = true;
        // With 2 stars, the first two star objects stay active and the third is hidden.
        setColorStars(record.stars);
    }
}

void ButtonLevel::State_Stars(bool open) {
    // The list may be filled before its panel was ever shown.
    if (!btnLevel) btnLevel = GetComponent<Button>();
    for (auto& star : sprStar)
        if (star) star->SetActive(open);
    if (panelBlock) panelBlock->SetActive(!open);
    if (btnLevel) btnLevel->interactable = open;
}

void ButtonLevel::setColorStars(int count) {
    for (size_t i = 0; i < sprStar.size(); ++i)
        if (sprStar[i]) sprStar[i]->SetActive(static_cast<int>(i) + 1 <= count);
}

void ButtonLevel::OnClickButton() {
    // loading_ stops further clicks during the half-second wait from starting a second load. A
    // button not yet given a level has nothing to load.
    if (loading_ || currentLevel <= 0) return;
    loading_ = true;
    tell(MenuEvents::levelChosen);
    StartCoroutine(loadLevel());
}

Task ButtonLevel::loadLevel() {
    if (MusicManager::Instance) MusicManager::Instance->stopMusic();
    ModeInPlay::nameMode = key;
    ModeInPlay::nameLevel = std::to_string(currentLevel);
    // A key missing from the mode table leaves no next mode, rather than keeping the one from an
    // earlier level.
    if (const MODEINFO* mode = modeByKey(key)) ModeInPlay::keyModeNext = mode->keyNext;
    else ModeInPlay::keyModeNext = "";
    // levelCompleted was set when the list was filled, so it tells whether the level had been won
    // before this start.
    ModeInPlay::replay = levelCompleted;
    takeGameSpeed();
    co_await WaitForSecondsRealtime(0.5f);
    // Mode key "abc" and level 7 load the scene "abc_7".
    SceneManager::LoadScene(key + "_" + std::to_string(currentLevel));
}

void LevelManager::Awake() { Instance = this; }

// Leaves Instance alone if another manager has already taken it over.
void LevelManager::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void LevelManager::_setInfo(const MODEINFO& record) {
    key = record.keyMode;
    maxLevel = record.maxLevel;
    nameUI = record.nameUI;
    // Index 0 is level 1. With maxLevel 10, buttons 0 to 9 are shown and later ones hidden, so the
    // list needs at least as many buttons as the longest mode has levels.
    for (size_t i = 0; i < btnLevels.size(); ++i) {
        ButtonLevel* button = btnLevels[i].get();
        if (!button) continue;
        // Buttons are filled while possibly still inactive, so _LoadInfo cannot count on their
        // Awake having run.
        button->_LoadInfo(static_cast<int>(i) + 1, key);
        button->gameObject().SetActive(static_cast<int>(i) <= maxLevel - 1);
    }
    if (Title) Title->setText(nameUI);
}

void ClickToPlay::ClickButton() {
    // The stored track position is turned into a table index, and a position with no mode ends the
    // click before anything is changed.
    int m = trackModeIndex(PlayerPrefs::GetInt(Keys::currentLevelName));
    const MODEINFO* mode = modeAt(m);
    if (!mode) return;
    if (MusicManager::Instance) MusicManager::Instance->stopMusic();
    // These flags are static and outlive a scene, so stars from the last match would otherwise
    // carry over.
    StarCompletionScript::starCount = StarCompletionScript::starCount2 = StarCompletionScript::starCount3 = false;
    int level = PlayerPrefs::GetInt(Keys::currentLevel);
    // A track level past the mode's end (a table that shrank) starts the mode again.
    if (level < 1 || level > mode->maxLevel) level = 1;
    ModeInPlay::nameMode = mode->keyMode;
    ModeInPlay::nameLevel = std::to_string(level);
    PlayerPrefs::SetInt(Keys::maxLevel, mode->maxLevel);
    // The next mode here follows the quick-play track, whereas loadLevel takes keyNext from the
    // mode's own record.
    const MODEINFO* next = modeAt(nextTrackModeIndex(m));
    ModeInPlay::keyModeNext = next ? next->keyMode : "";
    ModeInPlay::replay = false;
    takeGameSpeed();
    SceneManager::LoadScene(ModeInPlay::nameMode + "_" + ModeInPlay::nameLevel);
}

}  // namespace flail

using flail::ButtonLevel;
using flail::ClickToPlay;
using flail::LevelManager;
FLAIL_COMPONENT(ButtonLevel) {
    type.field("sprStar", &ButtonLevel::sprStar);
    type.field("panelBlock", &ButtonLevel::panelBlock);
    type.field("txtInfo", &ButtonLevel::txtInfo);
    type.field("btnLevel", &ButtonLevel::btnLevel);
    type.operation("OnClickButton", &ButtonLevel::OnClickButton);
}
FLAIL_COMPONENT(LevelManager) {
    type.field("btnLevels", &LevelManager::btnLevels);
    type.field("Title", &LevelManager::Title);
}
FLAIL_COMPONENT(ClickToPlay) { type.operation("ClickButton", &ClickToPlay::ClickButton); }
