// The game's fields of --report, all in one place: the match's outcome, kills
// and coins, the player's health left, when the match was decided, the
// autoplay bot's play, the review scenes' heartbeats, the damage by attack
// kind with the weapons' share of it, where the weapons and bullets are, and
// whether any body left the numbers.
#include "match/MatchReport.h"

#include <cmath>
#include <optional>

#include "control/AutoplayBot.h"
#include "match/EnemiesManager.h"
#include "fighter/BulletPistol.h"
#include "fighter/BulletPoolingManager.h"
#include "fighter/DamageTally.h"
#include "fighter/StickWeaponScript.h"
#include "fighter/WeaponCheckOut.h"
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

// Attack kinds dealt by weapons (held blades, gun butts, bullets).
bool isWeaponKind(const std::string& kind) {
    for (const char* k : {"STICK", "SWORD", "DAGGER", "BATON", "NUNCHAKU", "PISTOL", "BULLET", "MAC10", "AXE"})
        if (kind == k) return true;
    return false;
}

nlohmann::json damageByKind() {
    nlohmann::json out = nlohmann::json::object();
    for (auto& [kind, points] : DamageTally::byKind) out[kind] = points;
    return out;
}

// Of all the damage the weapons dealt, the share of each weapon kind.
nlohmann::json weaponDamageShare() {
    int total = 0;
    for (auto& [kind, points] : DamageTally::byKind)
        if (isWeaponKind(kind)) total += points;
    nlohmann::json out = nlohmann::json::object();
    for (auto& [kind, points] : DamageTally::byKind)
        if (isWeaponKind(kind)) out[kind] = std::round(1000.0 * points / total) / 1000.0;
    return out;
}

nlohmann::json weapons() {
    auto weapons = FindObjectsOfType<StickWeaponScript>();
    if (weapons.empty()) return nullptr;
    auto* checkOut = Engine::current().scene().FindObjectOfType<WeaponCheckOut>();
    int held = 0, outside = 0;
    for (auto* w : weapons) {
        held += w->used && !w->isNunchakeChil;
        if (checkOut && !checkOut->inArena(Vector2(w->transform().position()))) ++outside;
    }
    return {{"count", weapons.size()}, {"held", held}, {"outsideArena", checkOut ? nlohmann::json(outside) : nullptr},
            {"checkedOut", WeaponCheckOut::checkedOut}};
}

nlohmann::json bullets() {
    BulletPoolingManager* pool = BulletPoolingManager::Instance.get();
    if (!pool) return nullptr;
    int outside = 0;
    for (auto& b : pool->go)
        if (b && b->activeInHierarchy() && !pool->inArena(Vector2(b->transform().position()))) ++outside;
    const BulletStats& s = BulletPoolingManager::stats;
    return {{"pool", pool->go.size()}, {"fired", s.fired}, {"skipped", s.skipped}, {"peakInFlight", s.peakInFlight},
            {"inFlight", pool->inFlight()}, {"outsideArena", outside}};
}

// Bodies whose pose is no longer a number.
nlohmann::json nanBodies() {
    int bad = 0;
    for (auto* body : FindObjectsOfType<Rigidbody2D>()) {
        Vector2 p = body->position();
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(body->rotation())) ++bad;
    }
    return bad;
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
    report["damageByKind"] = damageByKind();
    report["weaponDamageShare"] = weaponDamageShare();
    report["weapons"] = weapons();
    report["bullets"] = bullets();
    report["nanBodies"] = nanBodies();
}

}  // namespace flail
