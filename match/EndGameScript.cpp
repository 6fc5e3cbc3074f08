/*
 * Switches the end screen between a won level, a lost level and the endless result. onWin and
 * _onLose both hide the play controls, choose which groups show, vibrate and start the same button
 * animation. A win also unlocks through the GUIManager, while an endless loss updates the kill
 * record.
 */
#include "match/EndGameScript.h"

#include "core/WaitForRealSeconds.h"
#include "match/EndlessModeManager.h"
#include "match/GUIManager.h"
#include "match/GUIScreenSpace.h"
#include "platform/anim/Tween.h"
#include "platform/core/Time.h"
#include "platform/data/SettingsStore.h"
#include "platform/device/Device.h"
#include "platform/scene/TypeRegistry.h"
#include "progression/LevelPlayed.h"
#include "services/LeaderboardController.h"
#include "state/SettingsKeys.h"

namespace flail {

namespace {

void hidePlayGroup() {
    if (!GUIScreenSpace::Instance) return;
    show(GUIScreenSpace::Instance->GUIPlay, false);
    show(GUIScreenSpace::Instance->btnPause, false);
}

}  // namespace

// The screen hides itself at start and neither result method activates it again, so their caller
// has to.
void EndGameScript::Start() { gameObject().SetActive(false); }

void EndGameScript::onWin() {
    hidePlayGroup();
    show(titleWin, true);
    show(titleLose, false);
    // After the mode's last level there is no next one to go to.
    bool hasNext = true;
    if (guiScript) {
        const LevelPlayed& played = guiScript->levelPlayed();
        // In a mode of 20 levels, winning level 19 offers the next one (20 <= 20) but winning
        // level 20 does not (21 > 20). Without guiScript the button stays offered.
        hasNext = played.level + 1 <= levelsInMode(played.mode);
    }
    show(btnNextLevel, hasNext);
    show(endgameNormal, true);
    show(endLessModeGo, false);
    Time::setTimeScale(1);
    Device::vibrate();
    if (guiScript) guiScript->unlockLevel();
    StartCoroutine(btnOnscreen());
}

// Both branches set both groups, so nothing from an earlier state of the screen stays visible.
void EndGameScript::_onLose(bool endlessMode) {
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
    Device::vibrate();
    StartCoroutine(btnOnscreen());
}

void EndGameScript::getBestKill() {
    // Without an endless manager the count is 0, which cannot beat a stored record of 0 or more.
    int count = EndlessModeManager::Instance_ ? EndlessModeManager::Instance_->count : 0;
    int best = PlayerPrefs::GetInt(Keys::BESTKILL);
    // Only a strictly higher count is stored and submitted: 52 replaces 40, while calling this
    // again finds 52 against 52 and just refreshes the labels.
    if (best < count) {
        PlayerPrefs::SetInt(Keys::BESTKILL, count);
        PlayerPrefs::Save();
        best = count;
        // Where the boards live in this scene; otherwise the menu posts the record when it opens.
        if (LeaderboardController::instance) LeaderboardController::instance->submitHighScore(count);
    }
    if (txtBestkill) txtBestkill->setText(std::to_string(best));
    if (txtCurrentkill) txtCurrentkill->setText(std::to_string(count));
}

// The note appears after 1.6 seconds, the buttons start at 2.1 and arrive at about 2.6. Waits and
// slides both run on real time, so they finish even if the time scale is 0, which _onLose leaves
// untouched.
Task EndGameScript::btnOnscreen() {
    co_await WaitForRealSeconds(1.6f);
    show(note, true);
    co_await WaitForRealSeconds(0.5f);
    if (nextBtn) Tween::moveLocalX(*nextBtn, 0, 0.5f).setUnscaled();
    if (watchVediobtn) Tween::moveLocalX(*watchVediobtn, 0, 0.5f).setUnscaled();
}

}  // namespace flail

using flail::EndGameScript;
FLAIL_COMPONENT(EndGameScript) {
    type.field("titleLose", &EndGameScript::titleLose);
    type.field("titleWin", &EndGameScript::titleWin);
    type.field("btnNextLevel", &EndGameScript::btnNextLevel);
    type.field("endgameNormal", &EndGameScript::endgameNormal);
    type.field("endLessModeGo", &EndGameScript::endLessModeGo);
    type.field("txtBestkill", &EndGameScript::txtBestkill);
    type.field("txtCurrentkill", &EndGameScript::txtCurrentkill);
    type.field("guiScript", &EndGameScript::guiScript);
    type.field("note", &EndGameScript::note);
    type.field("nextBtn", &EndGameScript::nextBtn);
    type.field("watchVediobtn", &EndGameScript::watchVediobtn);
    type.operation("getBestKill", &EndGameScript::getBestKill);
}
