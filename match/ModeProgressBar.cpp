/*
 * Records the level now played as the one to continue from, then fills the end-screen bar with
 * that level's share of its mode. OnEnable also publishes its bar in the static barObj, which
 * FillUp needs because it has no instance to work on; while barObj is null, FillUp does nothing.
 */
#include "match/ModeProgressBar.h"

#include "platform/data/SettingsStore.h"
#include "platform/scene/TypeRegistry.h"
#include "state/LevelPlayed.h"
#include "state/SettingsKeys.h"

namespace flail {

namespace {
// The level played against the levels of its mode; empty when the mode's size is unknown.
float progressOfLevelPlayed() {
    LevelPlayed played = levelPlayedNow();
    int levels = levelsInMode(played.mode);
    if (levels <= 0) return 0;
    // Level 5 of 20 gives 0.25; without the casts integer division would give 0.
    return float(played.level) / float(levels);
}
}  // namespace

void ModeProgressBar::OnEnable() {
    LevelPlayed played = levelPlayedNow();
    PlayerPrefs::SetString(Keys::MODE_CONTINUE, played.mode);
    PlayerPrefs::SetInt(Keys::LEVEL_CONTINUE, played.level);
    PlayerPrefs::Save();
    barObj = bar;
    if (bar) bar->fillAmount = progressOfLevelPlayed();
    int c = PlayerPrefs::GetInt(Keys::countLevel);
    if (c != 10 && c >= 0) {
        // The lambda checks only the upper bound, so c >= 0 must hold before it is called. An
        // index past the last picture leaves that image as it was.
        auto picture = [&](int i) { return i < static_cast<int>(levelMode.size()) ? &levelMode[size_t(i)] : nullptr; };
        if (currentLevelmode && picture(c)) currentLevelmode->sprite = *picture(c);
        if (nextLevelmode && picture(c + 1)) nextLevelmode->sprite = *picture(c + 1);
    }
}

void ModeProgressBar::FillUp() {
    if (barObj) barObj->fillAmount = progressOfLevelPlayed();
}

}  // namespace flail

using flail::ModeProgressBar;
FLAIL_COMPONENT(ModeProgressBar) {
    type.field("bar", &ModeProgressBar::bar);
    type.field("levelMode", &ModeProgressBar::levelMode);
    type.field("currentLevelmode", &ModeProgressBar::currentLevelmode);
    type.field("nextLevelmode", &ModeProgressBar::nextLevelmode);
}
