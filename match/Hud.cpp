/*
 * Runs the fight's HUD from the ready countdown to the result title. Awake registers the HUD and
 * its fight handlers and hides the controls; startCountReady then shows them and starts the
 * coroutine that counts down or presents the boss. When that ends, the music starts and the pause
 * button appears. Update keeps the level clock, and the result titles all pass through
 * setTextOnWin_Lose. LevelInPlay::ischeckBosslevel is shared by these steps and marks a boss title
 * that is still to finish.
 */
#include "match/Hud.h"

#include <cmath>

#include "camera/SlowMotion.h"
#include "fighter/FightEvents.h"
#include "match/BigTitle.h"
#include "match/LevelScreens.h"
#include "match/Roster.h"
#include "match/TwoPlayerScreens.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/scene/TypeRegistry.h"
#include "state/LevelRules.h"
#include "state/MatchFlags.h"
#include "state/MusicManager.h"
#include "state/Wallet.h"

namespace flail {

void Hud::Awake() {
    if (!Instance) {
        Instance = this;
        LevelInPlay::hud = this;
    }
    listenToTheFight();
    timer = 0;
    setCoin(Wallet::coin);
    // Set after setCoin, which works out totalValue from the old previousValue; totalValue is
    // therefore cleared below. With 120 coins here and 150 later, the level's total reads 30.
    previousValue = Wallet::coin;
    show(GUIPlay, false);
    // A scene counts as two-player when it has the second player's canvas.
    twoPlayer = static_cast<bool>(CanvasPlayerSecond);
    show(btnPause, false);
    totalValue = 0;
}

// The handlers capture nothing and look up Instance when called, so they reach the HUD registered
// at that moment and do nothing if there is none.
void Hud::listenToTheFight() {
    // The player's loss puts up its title and takes the pause button away.
    FightEvents::playerLost = [] {
        if (Hud* hud = Instance) {
            if (LevelScreens::Instance && LevelScreens::Instance->TwoPlayerLevel)
                hud->setTextTwoPlayer(TwoPlayerScreens::winnerNumber("1"));
            else
                hud->setTextOnLose();
            if (hud->btnPause) hud->btnPause->SetActive(false);
        }
    };
    // The revived player's controls come back.
    FightEvents::reviveEnded = [] {
        if (Instance && Instance->GUIPlay) Instance->GUIPlay->SetActive(true);
    };
}

void Hud::Start() {
    // Read here rather than in Awake, which leaves LevelScreens time to register itself.
    LevelScreens* screens = LevelScreens::Instance;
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
    if (LevelInPlay::ischeckBosslevel) Time::setTimeScale(1);
}

// The clock counts scaled time, so slow motion adds less to it. The display drops the fraction but
// checkCompleteInSeconds does not: at 59.9 the label reads 59, yet a limit of 59 is already
// missed. Endless mode has no clock.
void Hud::Update() {
    if (endLessMode) return;
    if (!MatchFlags::win && !MatchFlags::lose && !MatchFlags::pause) {
        timer += Time::deltaTime();
        if (!LevelInPlay::ischeckBosslevel) setTextTime(static_cast<int>(timer));
    }
    // The boss title runs in scaled time: hold it at normal speed until it is over.
    if (LevelInPlay::ischeckBosslevel) Time::setTimeScale(1);
}

// Takes effect once per HUD; a second call would run two countdowns over each other.
void Hud::startCountReady() {
    if (countdownStarted_) return;
    countdownStarted_ = true;
    if (countdownready) countdownready->gameObject().SetActive(true);
    show(GUIPlay, true);
    if (twoPlayer) show(CanvasPlayerSecond, true);
    StartCoroutine(delayCountdown());
}

Task Hud::delayCountdown() {
    if (LevelInPlay::ischeckBosslevel) {
        if (bossLevel) {
            boss = Instantiate(bossLevel, &transform());
            if (boss) {
                boss->transform().setLocalScale({1, 1, 1});
                boss->SetActive(true);
            }
        }
        // Both branches wait in real time, so the length does not depend on the time scale: 1.5
        // seconds for a boss, four steps of one second otherwise.
        co_await WaitForSecondsRealtime(1.5f);
        if (LevelScreens::Instance) LevelScreens::Instance->releaseFrozenFighters();
    } else {
        for (const char* step : {"3", "2", "1", "GO!"}) {
            if (countdownready) countdownready->setText(step);
            co_await WaitForSecondsRealtime(1);
        }
    }
    if (MusicManager::Instance) MusicManager::Instance->playClipBG();
    if (SlowMotion::Instance) SlowMotion::Instance->camstart = false;
    if (countdownready) {
        if (countdownready->txtNumber) countdownready->txtNumber->gameObject().SetActive(false);
        countdownready->gameObject().SetActive(false);
    }
    if (LevelScreens::Instance) LevelScreens::Instance->offReady();
    // Behind a pause that stays open the resume brings it back.
    if (!LevelScreens::Instance || !LevelScreens::Instance->pausedByPlayer()) show(btnPause, true);
    // Cleared last, because until then Update holds the time scale at 1 and keeps the clock off
    // the screen.
    LevelInPlay::ischeckBosslevel = false;
}

void Hud::setTextOnWin() { setTextOnWin_Lose("WIN!"); }
void Hud::setTextOnLose() { setTextOnWin_Lose("LOSE!"); }
void Hud::setTextTwoPlayer(const std::string& text) { setTextOnWin_Lose("Player " + text + " win !"); }

void Hud::setTextOnWin_Lose(const std::string& text) {
    if (!panelWin_Lose) return;
    panelWin_Lose->gameObject().SetActive(true);
    panelWin_Lose->setText(text);
}

void Hud::hideResult() {
    if (panelWin_Lose && panelWin_Lose->txtNumber) panelWin_Lose->txtNumber->gameObject().SetActive(false);
}

void Hud::setTextTime(int time) {
    if (txtTime) txtTime->setText(std::string(" ").append(std::to_string(time)));
}

// Only the label uses the argument. The bookkeeping reads Wallet::coin, so the wallet has to be up
// to date before this call.
void Hud::setCoin(int coins) {
    if (txtCoin) txtCoin->setText(std::to_string(coins));
    currentValue = Wallet::coin;
    totalValue = currentValue - previousValue;
}

void Hud::clickPause() {
    if (LevelScreens::Instance) LevelScreens::Instance->click_Pause();
}

// Shows one stick's canvas and hides the other. Without a left canvas neither is touched, so the
// right one is not hidden with nothing in its place.
void Hud::changeToLeft(bool state) {
    if (!canvasJoyLeft) return;
    show(canvasJoyLeft, state);
    show(canvasJoyRight, !state);
}

}  // namespace flail

using flail::Hud;
// boss is not listed because delayCountdown creates it from bossLevel; twoPlayer and timer are set
// in Awake.
FLAIL_COMPONENT(Hud) {
    type.field("txtTime", &Hud::txtTime);
    type.field("txtCoin", &Hud::txtCoin);
    type.field("countdownready", &Hud::countdownready);
    type.field("panelWin_Lose", &Hud::panelWin_Lose);
    type.field("GUIPlay", &Hud::GUIPlay);
    type.field("btnPause", &Hud::btnPause);
    type.field("CanvasPlayerSecond", &Hud::CanvasPlayerSecond);
    type.field("canvasJoyLeft", &Hud::canvasJoyLeft);
    type.field("canvasJoyRight", &Hud::canvasJoyRight);
    type.field("bossLevel", &Hud::bossLevel);
    type.operation("startCountReady", &Hud::startCountReady);
    type.operation("clickPause", &Hud::clickPause);
    type.operation("changeToLeft", &Hud::changeToLeft);
}
