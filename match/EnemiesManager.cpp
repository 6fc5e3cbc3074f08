/*
 * Counts down the enemies of a fight and turns each reported death into coins and, in the end,
 * into a win. Awake collects the tagged enemies and copies the mode flags from the GUIManager,
 * Start turns the list into a counter, and removeEnemy_ lowers it. When the counter runs out,
 * either the wave spawner is asked for another enemy or declareWin sets BadLogic::win and starts
 * delayOnWin. That coroutine hands over to GUIManager::OnCompleted after two real seconds, and
 * until then takeBackWin can still cancel the win.
 */
#include "match/EnemiesManager.h"

#include <string>

#include "core/WaitForRealSeconds.h"
#include "match/GUIManager.h"
#include "match/GUIScreenSpace.h"
#include "match/SoloModeManager.h"
#include "match/VikingSpawnEnemy.h"
#include "control/PlayerMovement.h"
#include "match/HealthScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/TypeRegistry.h"
#include "progression/TextCoinManager.h"
#include "state/BadLogic.h"
#include "state/CoinManager.h"

namespace flail {

namespace {

std::vector<Ref<GameObject>> activeEnemies() {
    std::vector<Ref<GameObject>> found;
    for (GameObject* go : FindGameObjectsWithTag("Enemy")) found.emplace_back(go);
    return found;
}

}  // namespace

void EnemiesManager::OnEnable() { Instance = this; }

void EnemiesManager::Awake() {
    enemies = activeEnemies();
    if (enemies.empty()) {
        Log::Warning("EnemiesManager: the scene holds no enemy");
        return;
    }
    enemies.front()->SetActive(true);
    firstEnemy = enemies.front();
    // With exactly two, the second waits until the first dies; with three or
    // more all of them fight at once.
    if (enemies.size() == 2) {
        enemies[1]->SetActive(false);
        scndEnemy = enemies[1];
    } else {
        scndEnemy = enemies.front();
    }
    coinTemp = 0;
    auto* screens = FindObjectOfType<GUIManager>();
    if (!screens) {
        Log::Warning("EnemiesManager: the scene has no GUIManager");
        return;
    }
    endlessMode = screens->EndlessMode;
    modeSolo = screens->TwoPlayerSolo;
}

// The list was filled before the reserve enemy was switched off, so a level with two enemies needs
// two deaths.
void EnemiesManager::Start() { numTotalEnemy = static_cast<int32_t>(enemies.size()); }

void EnemiesManager::removeEnemy_(Vector3 pos) {
    // Endless kills leave here, before the counter and the coins: they neither lead to a win nor
    // pay anything in this method.
    if (endlessMode) return;
    ++killsThisRun;
    // Tested with <= because reinforcements are not added to the counter: one level enemy takes it
    // to 0, and a further death takes it to -1 and asks again.
    if (--numTotalEnemy <= 0) {
        if (SpawnSmooth) {
            if (VikingSpawnEnemy* waves = VikingSpawnEnemy::Instance_) {
                Vector3 player = PlayerMovement::Instance ? PlayerMovement::Instance->transform().position() : pos;
                waves->_GetEnemy(player);
            } else {
                Log::Warning("EnemiesManager: reinforcements asked for, but the level has no VikingSpawnEnemy");
            }
        } else if (!BadLogic::lose) {
            declareWin();
        }
    }
    // A two-player fight has no progress to pay into.
    if (modeSolo) return;
    // Every kill is paid, the last one too: 10, 20, then 30 each.
    if (coinTemp <= 20) coinTemp += 10;
    // coinTemp was raised just before, so from 0 four kills pay 10 + 20 + 30 + 30 = 90.
    // GUIManager::Start resets tempText, which makes it the sum of this level.
    CoinManager::coin += coinTemp;
    GUIManager::tempText += coinTemp;
    if (TextCoinManager::Instance) TextCoinManager::Instance->playEffect(pos, std::to_string(coinTemp));
    if (GUIScreenSpace::Instance) GUIScreenSpace::Instance->setCoin(CoinManager::coin);
    CoinManager::UpCoin();
}

void EnemiesManager::declareWin() {
    BadLogic::win = true;
    winFrame_ = Time::frameCount();
    winSequence_ = StartCoroutine(delayOnWin());
}

Task EnemiesManager::delayOnWin() {
    if (GUIScreenSpace* hud = GUIScreenSpace::Instance) {
        if (hud->btnPause) hud->btnPause->SetActive(false);
        if (modeSolo) hud->setTextSoloMode(SoloModeManager::winnerNumber("2"));
        else hud->setTextOnWin();
    }
    // Real seconds, so slow motion does not hold the win screen back.
    co_await WaitForRealSeconds(2);
    GUIManager::Instance->OnCompleted();
}

bool EnemiesManager::wonThisFrame() const { return BadLogic::win && winFrame_ == Time::frameCount(); }

void EnemiesManager::takeBackWin() {
    // Stopping the coroutine is what keeps the win screen away: delayOnWin does not look at
    // BadLogic::win again after its wait.
    if (winSequence_) StopCoroutine(winSequence_);
    winSequence_.reset();
    winFrame_ = -1;
    BadLogic::win = false;
}

bool EnemiesManager::killAllEnemy() const { return BadLogic::win; }

void EnemiesManager::findeEnemies() { emiesFindNew = activeEnemies(); }

void EnemiesManager::deleteAllEnemy() {
    for (const Ref<GameObject>& enemy : emiesFindNew) {
        // The list may be older than this call, so enemies that died or were destroyed since then
        // are passed over and death() does not run twice for them.
        if (!enemy || enemy->destroyPending()) continue;
        auto* health = enemy->GetComponent<HealthScript>();
        if (!health || health->deathed) continue;
        health->death();
        HealthScript::checkDistance = false;
        setHudFill("EneHealthFill", 0);
    }
}

int32_t enemiesAlive() {
    if (!Engine::exists()) return 0;
    int32_t alive = 0;
    for (GameObject* go : FindGameObjectsWithTag("Enemy")) {
        auto* health = go->GetComponent<HealthScript>();
        // An enemy without a HealthScript counts as alive, since there is no deathed flag to say
        // otherwise.
        if (!go->destroyPending() && (!health || !health->deathed)) ++alive;
    }
    return alive;
}

}  // namespace flail

using flail::EnemiesManager;
FLAIL_COMPONENT(EnemiesManager) {
    type.field("SpawnSmooth", &EnemiesManager::SpawnSmooth);
    type.operation("delayOnWin", &EnemiesManager::delayOnWin);
    type.operation("findeEnemies", &EnemiesManager::findeEnemies);
    type.operation("deleteAllEnemy", &EnemiesManager::deleteAllEnemy);
}
