// The match's fields of --report: the player's health left, when the match
// was decided (the first frame with win or lose set), the damage by attack
// kind with the weapons' share of it, where the weapons and bullets are, and
// whether any body left the numbers.
#include <cmath>
#include <optional>

#include "fighter/BulletPistol.h"
#include "fighter/BulletPoolingManager.h"
#include "fighter/DamageTally.h"
#include "fighter/StickWeaponScript.h"
#include "fighter/WeaponCheckOut.h"
#include "match/HealthScript.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "state/BadLogic.h"

namespace flail {
namespace {

std::optional<double> g_decidedAt;

// Watches the match flags at the end of every frame.
class MatchWatch : public Subsystem {
public:
    MatchWatch() { g_decidedAt.reset(); }
    void endFrame() override {
        if (!g_decidedAt && (BadLogic::win || BadLogic::lose)) g_decidedAt = Time::unscaledTime();
    }
};

const SubsystemInstaller watchInstaller(90, [](Engine& engine, const CommandLine&) {
    engine.addSubsystem(std::make_unique<MatchWatch>());
});

const ReportField healthField("playerHealthPercent", []() -> nlohmann::json {
    GameObject* player = FindWithTag("Player");
    HealthScript* health = player ? player->GetComponent<HealthScript>() : nullptr;
    if (!health) return nullptr;
    return health->perHealthLeft();
});

const ReportField decidedField("decidedAtSeconds", []() -> nlohmann::json {
    if (!g_decidedAt) return nullptr;
    return *g_decidedAt;
});

// Attack kinds dealt by weapons (held blades, gun butts, bullets).
bool isWeaponKind(const std::string& kind) {
    for (const char* k : {"STICK", "SWORD", "DAGGER", "BATON", "NUNCHAKU", "PISTOL", "BULLET", "MAC10", "AXE"})
        if (kind == k) return true;
    return false;
}

const ReportField damageField("damageByKind", []() -> nlohmann::json {
    nlohmann::json out = nlohmann::json::object();
    for (auto& [kind, points] : DamageTally::byKind) out[kind] = points;
    return out;
});

// Of all the damage the weapons dealt, the share of each weapon kind.
const ReportField weaponShareField("weaponDamageShare", []() -> nlohmann::json {
    int total = 0;
    for (auto& [kind, points] : DamageTally::byKind)
        if (isWeaponKind(kind)) total += points;
    nlohmann::json out = nlohmann::json::object();
    for (auto& [kind, points] : DamageTally::byKind)
        if (isWeaponKind(kind)) out[kind] = std::round(1000.0 * points / total) / 1000.0;
    return out;
});

const ReportField weaponsField("weapons", []() -> nlohmann::json {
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
});

const ReportField bulletsField("bullets", []() -> nlohmann::json {
    BulletPoolingManager* pool = BulletPoolingManager::Instance.get();
    if (!pool) return nullptr;
    int outside = 0;
    for (auto& b : pool->go)
        if (b && b->activeInHierarchy() && !pool->inArena(Vector2(b->transform().position()))) ++outside;
    const BulletStats& s = BulletPoolingManager::stats;
    return {{"pool", pool->go.size()}, {"fired", s.fired}, {"skipped", s.skipped}, {"peakInFlight", s.peakInFlight},
            {"inFlight", pool->inFlight()}, {"outsideArena", outside}};
});

// Bodies whose pose is no longer a number.
const ReportField nanField("nanBodies", []() -> nlohmann::json {
    int bad = 0;
    for (auto* body : FindObjectsOfType<Rigidbody2D>()) {
        Vector2 p = body->position();
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(body->rotation())) ++bad;
    }
    return bad;
});

}  // namespace
}  // namespace flail
