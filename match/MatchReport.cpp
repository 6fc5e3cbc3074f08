// The game's fields of --report, all in one place: the match's outcome, kills
// and coins, the player's health left, when the match was decided, the
// autoplay bot's play and the review scenes' heartbeats.
#include "match/MatchReport.h"

#include <optional>

#include "control/AutoplayBot.h"
#include "match/EnemiesManager.h"
#include "match/HealthScript.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "review/Heartbeat.h"
#include "state/BadLogic.h"
#include "state/CoinManager.h"

namespace flail {
namespace {

std::optional<double> g_decidedAt;
std::vector<LevelEnd> g_levelEnds;

// Watches the match flags at the end of every frame.
class MatchWatch : public Subsystem {
public:
    MatchWatch() {
        g_decidedAt.reset();
        g_levelEnds.clear();
    }
    void endFrame() override {
        if (!g_decidedAt && (BadLogic::win || BadLogic::lose)) g_decidedAt = Time::unscaledTime();
    }
};

nlohmann::json playerHealthPercent() {
    GameObject* player = Engine::exists() ? FindWithTag("Player") : nullptr;
    HealthScript* health = player ? player->GetComponent<HealthScript>() : nullptr;
    if (!health) return nullptr;
    return health->perHealthLeft();
}

nlohmann::json autoplay() {
    const auto& s = AutoplayBot::stats;
    if (!s.installed) return nullptr;
    return {{"touches", s.touches},
            {"looks", s.looks},
            {"heldSeconds", s.heldSeconds},
            {"retreatSeconds", s.retreatSeconds},
            {"screenPresses", s.presses}};
}

nlohmann::json levels() {
    nlohmann::json list = nlohmann::json::array();
    for (const LevelEnd& end : g_levelEnds) {
        nlohmann::json entry = {{"scene", end.scene}, {"result", end.won ? "won" : "lost"},
                                {"clock", end.clock}, {"realSeconds", end.realSeconds},
                                {"atSeconds", end.atSeconds}};
        if (end.won) entry["stars"] = end.stars;
        list.push_back(entry);
    }
    return list;
}

int countEnds(bool won) {
    int n = 0;
    for (const LevelEnd& end : g_levelEnds) n += end.won == won ? 1 : 0;
    return n;
}

}  // namespace

void noteLevelEnd(LevelEnd end) { g_levelEnds.push_back(std::move(end)); }
const std::vector<LevelEnd>& levelEnds() { return g_levelEnds; }

void watchMatch(Engine& engine) { engine.addSubsystem(std::make_unique<MatchWatch>()); }

void addGameReport(nlohmann::json& report) {
    report["win"] = BadLogic::win;
    report["lose"] = BadLogic::lose;
    report["kills"] = EnemiesManager::killsThisRun;
    report["coins"] = CoinManager::coin;
    report["enemiesAlive"] = enemiesAlive();
    report["playerHealthPercent"] = playerHealthPercent();
    report["decidedAtSeconds"] = g_decidedAt ? nlohmann::json(*g_decidedAt) : nlohmann::json(nullptr);
    report["autoplay"] = autoplay();
    report["heartbeats"] = Heartbeat::beats;
    report["levelsWon"] = countEnds(true);
    report["levelsLost"] = countEnds(false);
    report["levels"] = levels();
}

}  // namespace flail
