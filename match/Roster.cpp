/*
 * Tracks the enemies of a fight from scene load to the win. Awake collects them and registers the
 * death handlers, Start counts them, and an enemy's death reaches removeEnemy_ through
 * FightEvents, which lowers the count, pays coins and may declare the win. The handlers capture
 * nothing: they reach the roster through the static Instance, and the reserve through secondEnemy.
 * A win sets MatchFlags::win at once, while the win screen follows two seconds later; a player
 * death in the winning frame cancels both.
 */
#include "match/Roster.h"

#include <string>

#include "control/PlayerDriver.h"
#include "fighter/FightEvents.h"
#include "fighter/Health.h"
#include "match/CoinTextPool.h"
#include "match/Hud.h"
#include "match/LevelScreens.h"
#include "match/TwoPlayerScreens.h"
#include "match/WaveSpawner.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Joystick.h"
#include "state/JoystickHold.h"
#include "state/MatchFlags.h"
#include "state/Wallet.h"

namespace flail {

namespace {

std::vector<Ref<GameObject>> activeEnemies() {
    std::vector<Ref<GameObject>> found;
    for (GameObject* go : FindGameObjectsWithTag("Enemy")) found.emplace_back(go);
    return found;
}

}  // namespace

void Roster::OnEnable() { Instance = this; }

void Roster::Awake() {
    // Registered before the early returns below, so the handlers are in place even in a scene
    // without enemies.
    listenToTheFight();
    enemies = activeEnemies();
    if (enemies.empty()) {
        Log::Warning("Roster: the scene holds no enemy");
        return;
    }
    enemies.front()->SetActive(true);
    firstEnemy = enemies.front();
    // With exactly two, the second waits until the first dies; with three or
    // more all of them fight at once.
    if (enemies.size() == 2) {
        enemies[1]->SetActive(false);
        secondEnemy = enemies[1];
    } else {
        secondEnemy = enemies.front();
    }
    coinTemp = 0;
    auto* screens = FindObjectOfType<LevelScreens>();
    if (!screens) {
        Log::Warning("Roster: the scene has no LevelScreens");
        return;
    }
    endlessMode = screens->EndlessMode;
    modeTwoPlayer = screens->TwoPlayerLevel;
}

void Roster::listenToTheFight() {
    // The player's death is resolved first: a win declared in this same frame is taken back.
    FightEvents::playerDied = [] {
        // The frame check limits this to a double knockout; a win from an earlier frame stands.
        if (MatchFlags::win && Instance && Instance->wonThisFrame()) Instance->takeBackWin();
    };
    FightEvents::enemyDied = [](Vector3 where) {
        if (Instance) Instance->removeEnemy_(where);
    };
    // A second after a death the reserve, while parked, comes in.
    FightEvents::reserveDue = [] {
        GameObject* reserve = secondEnemy;
        // An already active reserve ends the call, so the health bar is not refilled in the middle
        // of its fight.
        if (!reserve || reserve->activeInHierarchy()) return;
        reserve->SetActive(true);
        setHudFill("EneHealthFill", 1);
        JoystickHold::held = true;
    };
}

// The parked reserve is counted too: with two enemies the first death leaves 1, and the win waits
// for the second.
void Roster::Start() { numTotalEnemy = static_cast<int32_t>(enemies.size()); }

void Roster::removeEnemy_(Vector3 pos) {
    // Leaves before the tally, so endless kills add nothing to killsThisRun and earn no coins
    // here.
    if (endlessMode) return;
    ++killsThisRun;
    // Still true below 0, so with SpawnSmooth a later kill asks for reinforcements again unless
    // the count has been raised meanwhile.
    if (--numTotalEnemy <= 0) {
        if (SpawnSmooth) {
            if (WaveSpawner* waves = WaveSpawner::Instance_) {
                Vector3 player = PlayerDriver::Instance ? PlayerDriver::Instance->transform().position() : pos;
                waves->_GetEnemy(player);
            } else {
                Log::Warning("Roster: reinforcements asked for, but the level has no WaveSpawner");
            }
        } else if (!MatchFlags::lose) {
            declareWin();
        }
    }
    // A two-player fight has no progress to pay into.
    if (modeTwoPlayer) return;
    // Every kill is paid, the last one too: 10, 20, then 30 each.
    if (coinTemp <= 20) coinTemp += 10;
    Wallet::coin += coinTemp;
    LevelScreens::tempText += coinTemp;
    if (CoinTextPool::Instance) CoinTextPool::Instance->playEffect(pos, std::to_string(coinTemp));
    if (Hud::Instance) Hud::Instance->setCoin(Wallet::coin);
    Wallet::UpCoin();
}

// Keeps the frame number for wonThisFrame and the coroutine handle for takeBackWin, which could
// not stop the pending win screen without it.
void Roster::declareWin() {
    MatchFlags::win = true;
    winFrame_ = Time::frameCount();
    winSequence_ = StartCoroutine(delayOnWin());
}

Task Roster::delayOnWin() {
    if (Hud* hud = Hud::Instance) {
        if (hud->btnPause) hud->btnPause->SetActive(false);
        if (modeTwoPlayer) hud->setTextTwoPlayer(TwoPlayerScreens::winnerNumber("2"));
        else hud->setTextOnWin();
    }
    // Real seconds, so slow motion does not hold the win screen back.
    co_await WaitForSecondsRealtime(2);
    LevelScreens::Instance->OnCompleted();
}

bool Roster::wonThisFrame() const { return MatchFlags::win && winFrame_ == Time::frameCount(); }

// Undoes the flag, the frame and the pending sequence; coins paid for the last kill stay in the
// wallet. The -1 matches no real frame, so wonThisFrame turns false.
void Roster::takeBackWin() {
    if (winSequence_) StopCoroutine(winSequence_);
    winSequence_.reset();
    winFrame_ = -1;
    MatchFlags::win = false;
}

bool Roster::killAllEnemy() const { return MatchFlags::win; }

void Roster::findEnemies() { emiesFindNew = activeEnemies(); }

// Works on the list from the last findEnemies, so that must run first; enemies that appeared since
// then are left alone.
void Roster::deleteAllEnemy() {
    for (const Ref<GameObject>& enemy : emiesFindNew) {
        if (!enemy || enemy->destroyPending()) continue;
        auto* health = enemy->GetComponent<Health>();
        if (!health || health->deathed) continue;
        health->death();
        Health::checkDistance = false;
        setHudFill("EneHealthFill", 0);
    }
}

// An enemy without a Health component counts as alive here, while deleteAllEnemy skips it.
int32_t enemiesAlive() {
    if (!Engine::exists()) return 0;
    int32_t alive = 0;
    for (GameObject* go : FindGameObjectsWithTag("Enemy")) {
        auto* health = go->GetComponent<Health>();
        if (!go->destroyPending() && (!health || !health->deathed)) ++alive;
    }
    return alive;
}

}  // namespace flail

using flail::Roster;
FLAIL_COMPONENT(Roster) {
    type.field("SpawnSmooth", &Roster::SpawnSmooth);
    type.operation("delayOnWin", &Roster::delayOnWin);
    type.operation("findEnemies", &Roster::findEnemies);
    type.operation("deleteAllEnemy", &Roster::deleteAllEnemy);
}
