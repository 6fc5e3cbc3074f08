/*
 * Hides itself at Start, then lays out one of three results when onWin or _onLose is called. Both
 * hide the HUD's play group, switch the result's parts on or off, vibrate and start btnOnscreen,
 * which brings the buttons in late. A win also unlocks a level through guiScript, while an endless
 * loss first goes through getBestKill to update the stored record.
 */
#include "match/EndScreen.h"

#include "match/EndlessSpawner.h"
#include "match/Hud.h"
#include "match/LevelScreens.h"
#include "match/MatchEvents.h"
#include "platform/anim/Tween.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Time.h"
#include "platform/data/SettingsStore.h"
#include "platform/scene/TypeRegistry.h"
#include "state/LevelPlayed.h"
#include "state/SettingsKeys.h"
#include "state/Vibration.h"

namespace flail {

namespace {

void hidePlayGroup() {
    if (!Hud::Instance) return;
    show(Hud::Instance->GUIPlay, false);
    show(Hud::Instance->btnPause, false);
}

}  // namespace

void EndScreen::Start() { gameObject().SetActive(false); }

void EndScreen::onWin() {
    hidePlayGroup();
    show(titleWin, true);
    show(titleLose, false);
    // After the mode's last level there is no next one to go to.
    bool hasNext = true;
    // The next level must still exist: in a mode of 10 levels, winning level 9 gives 10 <= 10 and
    // keeps the button, while level 10 gives 11 <= 10 and hides it. Without guiScript the button
    // stays.
    if (guiScript) {
        const LevelPlayed& played = guiScript->levelPlayed();
        hasNext = played.level + 1 <= levelsInMode(played.mode);
    }
    show(btnNextLevel, hasNext);
    show(endgameNormal, true);
    show(endLessModeGo, false);
    Time::setTimeScale(1);
    Vibration::always(1);
    if (guiScript) guiScript->unlockLevel();
    StartCoroutine(btnOnscreen());
}

void EndScreen::_onLose(bool endlessMode) {
    hidePlayGroup();
    if (endlessMode) {
        show(endgameNormal, false);
        show(endLessModeGo, true);
        getBestKill();
    } else {
        show(endgameNormal, true);
        show(endLessModeGo, false);
        show(titleLose, true);
        show(titleWin, false);
        show(btnNextLevel, false);
    }
    Vibration::always(1);
    StartCoroutine(btnOnscreen());
}

// The record changes only when beaten: with 12 stored, a run of 12 writes nothing, while 15 is
// saved, announced and shown as the best. Without an endless spawner the count is 0.
void EndScreen::getBestKill() {
    int count = EndlessSpawner::Instance_ ? EndlessSpawner::Instance_->count : 0;
    int best = PlayerPrefs::GetInt(Keys::BESTKILL);
    if (best < count) {
        PlayerPrefs::SetInt(Keys::BESTKILL, count);
        PlayerPrefs::Save();
        best = count;
        // Where the boards live in this scene; otherwise the menu posts the record when it opens.
        tell(MatchEvents::newBestKills, count);
    }
    if (txtBestKill) txtBestKill->setText(std::to_string(best));
    if (txtCurrentkill) txtCurrentkill->setText(std::to_string(count));
}

// Waits and slides both run on unscaled time, so a slowed or stopped game cannot hold the buttons
// back. The note shows after 1.6 seconds and the slides start at 2.1, ending at local x 0.
Task EndScreen::btnOnscreen() {
    co_await WaitForSecondsRealtime(1.6f);
    show(note, true);
    co_await WaitForSecondsRealtime(0.5f);
    if (nextBtn) Tween::moveLocalX(*nextBtn, 0, 0.5f).setUnscaled();
    if (watchVideoButton) Tween::moveLocalX(*watchVideoButton, 0, 0.5f).setUnscaled();
}

}  // namespace flail

using flail::EndScreen;
FLAIL_COMPONENT(EndScreen) {
    type.field("titleLose", &EndScreen::titleLose);
    type.field("titleWin", &EndScreen::titleWin);
    type.field("btnNextLevel", &EndScreen::btnNextLevel);
    type.field("endgameNormal", &EndScreen::endgameNormal);
    type.field("endLessModeGo", &EndScreen::endLessModeGo);
    type.field("txtBestKill", &EndScreen::txtBestKill);
    type.field("txtCurrentkill", &EndScreen::txtCurrentkill);
    type.field("guiScript", &EndScreen::guiScript);
    type.field("note", &EndScreen::note);
    type.field("nextBtn", &EndScreen::nextBtn);
    type.field("watchVideoButton", &EndScreen::watchVideoButton);
    type.operation("getBestKill", &EndScreen::getBestKill);
}
