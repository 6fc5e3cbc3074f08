/*
 * Takes a level from its hidden play group to a running fight, then keeps the clock and the
 * titles. Awake registers the HUD and hides the controls, Start reads the mode from GUIManager,
 * and startCountReady shows the controls and starts the coroutine that hands over to offReady. The
 * static GUIManager::ischeckBosslevel picks the boss title instead of the 3-2-1 count, and outside
 * endless mode it makes Update hold the time scale at 1 until the coroutine clears it.
 */
#include "match/GUIScreenSpace.h"

#include <cmath>

#include "camera/SlowMotionScript.h"
#include "core/WaitForRealSeconds.h"
#include "match/CountdownReadyEffect.h"
#include "match/EnemiesManager.h"
#include "match/GUIManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/scene/TypeRegistry.h"
#include "state/BadLogic.h"
#include "state/CoinManager.h"
#include "state/MusicManager.h"

namespace flail {

void GUIScreenSpace::Awake() {
    if (!Instance) Instance = this;
    timer = 0;
    setCoin(CoinManager::coin);
    previousValue = CoinManager::coin;
    show(GUIPlay, false);
    twoPlayer = static_cast<bool>(CanvasPlayerSecond);
    show(btnPause, false);
    // The totals are static, so setCoin above has just measured against the previousValue of an
    // earlier level; that difference is dropped here.
    totalValue = 0;
}

void GUIScreenSpace::Start() {
    GUIManager* screens = GUIManager::Instance;
    endLessMode = screens && screens->EndlessMode;
    if (endLessMode) {
        if (txtCoin) txtCoin->gameObject().SetActive(true);
        if (GUIPlay)
            if (Transform* title = GUIPlay->transform().Find("txtTitle"))
                if (auto* label = title->gameObject().GetComponent<Text>()) {
                    txtTitleTime = label;
                    label->setText("kill :");
                }
    }
    if (twoPlayer) show(CanvasPlayerSecond, false);
    if (GUIManager::ischeckBosslevel) Time::setTimeScale(1);
}

// Endless mode returns at once, so its timer stays at 0. Elsewhere the clock adds scaled time and
// stands still on a win, a loss or a pause. The label drops the fraction, so 12.9 shows as 12;
// during a boss title the timer runs on while the label waits.
void GUIScreenSpace::Update() {
    if (endLessMode) return;
    if (!BadLogic::win && !BadLogic::lose && !BadLogic::pause) {
        timer += Time::deltaTime();
        if (!GUIManager::ischeckBosslevel) setTextTime(static_cast<int>(timer));
    }
    // The boss title runs in scaled time: hold it at normal speed until it is over.
    if (GUIManager::ischeckBosslevel) Time::setTimeScale(1);
}

void GUIScreenSpace::startCountReady() {
    // A second call would run two countdowns side by side and reach offReady twice.
    if (countdownStarted_) return;
    countdownStarted_ = true;
    if (countdownready) countdownready->gameObject().SetActive(true);
    show(GUIPlay, true);
    if (twoPlayer) show(CanvasPlayerSecond, true);
    StartCoroutine(delayCountdown());
}

// Waits in real seconds, because a scaled wait would not end while the start is frozen at time
// scale 0. The count takes 4 seconds, one for each text; the boss title takes 1.5.
Task GUIScreenSpace::delayCountdown() {
    if (GUIManager::ischeckBosslevel) {
        if (bossLevel) {
            boss = Instantiate(bossLevel, &transform());
            if (boss) {
                boss->transform().setLocalScale({1, 1, 1});
                boss->SetActive(true);
            }
        }
        co_await WaitForRealSeconds(1.5f);
        if (GUIManager::Instance) GUIManager::Instance->releaseFrozenFighters();
    } else {
        for (const char* step : {"3", "2", "1", "GO!"}) {
            if (countdownready) countdownready->setText(step);
            co_await WaitForRealSeconds(1);
        }
    }
    if (MusicManager::Instance) MusicManager::Instance->playClipBG();
    if (SlowMotionScript::Instance) SlowMotionScript::Instance->camstart = false;
    if (countdownready) {
        if (countdownready->txtNumber) countdownready->txtNumber->gameObject().SetActive(false);
        countdownready->gameObject().SetActive(false);
    }
    if (GUIManager::Instance) GUIManager::Instance->offReady();
    show(btnPause, true);
    // With the flag down, Update no longer forces the time scale to 1 and begins to write the
    // clock label.
    GUIManager::ischeckBosslevel = false;
}

void GUIScreenSpace::setTextOnWin() { setTextOnWin_Lose("WIN!"); }
void GUIScreenSpace::setTextOnLose() { setTextOnWin_Lose("LOSE!"); }
void GUIScreenSpace::setTextSoloMode(const std::string& text) { setTextOnWin_Lose("Player " + text + " win !"); }

void GUIScreenSpace::setTextOnWin_Lose(const std::string& text) {
    if (!panelWin_Lose) return;
    panelWin_Lose->gameObject().SetActive(true);
    panelWin_Lose->setText(text);
}

void GUIScreenSpace::hideResult() {
    if (panelWin_Lose && panelWin_Lose->txtNumber) panelWin_Lose->txtNumber->gameObject().SetActive(false);
}

void GUIScreenSpace::setTextTime(int time) {
    if (txtTime) txtTime->setText(std::string(" ").append(std::to_string(time)));
}

// The label shows the argument, but the totals read CoinManager::coin, so that must be up to date
// before the call. A level begun with 100 coins and now at 130 gives a totalValue of 30.
void GUIScreenSpace::setCoin(int coins) {
    if (txtCoin) txtCoin->setText(std::to_string(coins));
    currentValue = CoinManager::coin;
    totalValue = currentValue - previousValue;
}

void GUIScreenSpace::clickPause() {
    if (GUIManager::Instance) GUIManager::Instance->click_Pause();
}

void GUIScreenSpace::changeToLeft(bool state) {
    // Without a left canvas there is no side to choose, and the right one stays as it is.
    if (!canvasJoyLeft) return;
    show(canvasJoyLeft, state);
    show(canvasJoyRight, !state);
}

}  // namespace flail

using flail::GUIScreenSpace;
// Only configured members are registered; twoPlayer, endLessMode and txtTitleTime are worked out
// in Awake and Start.
FLAIL_COMPONENT(GUIScreenSpace) {
    type.field("txtTime", &GUIScreenSpace::txtTime);
    type.field("txtCoin", &GUIScreenSpace::txtCoin);
    type.field("countdownready", &GUIScreenSpace::countdownready);
    type.field("panelWin_Lose", &GUIScreenSpace::panelWin_Lose);
    type.field("GUIPlay", &GUIScreenSpace::GUIPlay);
    type.field("btnPause", &GUIScreenSpace::btnPause);
    type.field("CanvasPlayerSecond", &GUIScreenSpace::CanvasPlayerSecond);
    type.field("canvasJoyLeft", &GUIScreenSpace::canvasJoyLeft);
    type.field("canvasJoyRight", &GUIScreenSpace::canvasJoyRight);
    type.field("bossLevel", &GUIScreenSpace::bossLevel);
    type.operation("startCountReady", &GUIScreenSpace::startCountReady);
    type.operation("clickPause", &GUIScreenSpace::clickPause);
    type.operation("changeToLeft", &GUIScreenSpace::changeToLeft);
}
