// The game's fields of --report, all in one place: the match's outcome, kills
// and coins, the player's health left and maximum, when the first fight started
// and when the match was decided, the share
// of the fight the player's fighter spent in the air, the autoplay bot's play,
// the review scenes' heartbeats, the damage by attack kind with the weapons'
// share of it, the damage fighters took from their own held weapons, where
// the weapons and bullets are, whether any body left the numbers, and how
// well the first fight was framed (FramingWatch).
#include "fighter/BodyPartNames.h"
#include "match/MatchReport.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include "control/AutoplayBot.h"
#include "control/PlayerDriver.h"
#include "fighter/Bullet.h"
#include "fighter/BulletPool.h"
#include "fighter/DamageTally.h"
#include "fighter/Health.h"
#include "fighter/MeleeWeapon.h"
#include "fighter/Movement.h"
#include "fighter/WeaponBackToArena.h"
#include "match/EndlessSpawner.h"
#include "match/FramingWatch.h"
#include "match/LevelScreens.h"
#include "match/Roster.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/data/SettingsStore.h"
#include "platform/physics/Physics2D.h"
#include "state/Comfort.h"
#include "state/MatchFlags.h"
#include "state/SettingsKeys.h"
#include "state/Wallet.h"

namespace flail {
namespace {

std::optional<double> g_fightStartedAt;  // the first fight's "GO!": its clock starts running
std::optional<double> g_decidedAt;
struct EndlessWatch {
    int32_t lastCount = 0;
    std::map<int32_t, size_t> objectsAtKill;
};
EndlessWatch g_endless;
std::vector<LevelEnd> g_levelEnds;

// Simulated seconds of fight (not paused, the player alive, nothing decided) and
// those of them with no body part of the player's on the floor or ceiling.
struct AirTime {
    double fight = 0, air = 0;
};
AirTime g_air;

// Real seconds of fight with the first player steering each way.
struct Steering {
    double left = 0, right = 0, up = 0, down = 0;
};
Steering g_steering;

// A part counts as touching within Box2D's contact skin and a little more.
constexpr float kTouchMargin = 0.1f;

// The lowest and highest point of a box collider in the world.
std::pair<float, float> verticalExtent(const BoxCollider2D& box) {
    const Transform& t = box.transform();
    float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
    for (float sx : {-0.5f, 0.5f})
        for (float sy : {-0.5f, 0.5f}) {
            Vector3 p = t.TransformPoint({box.offset.x + sx * box.size.x, box.offset.y + sy * box.size.y, 0});
            low = std::min(low, p.y);
            high = std::max(high, p.y);
        }
    return {low, high};
}

// Whether a box is surely clear of both surfaces, from its centre alone: no
// corner lies farther from it than half the box's width plus half its height.
// The slack covers rounding, so only boxes that cannot touch are passed over
// and the others are worked out corner by corner.
bool clearOf(const BoxCollider2D& box, float floorTop, float ceilingBottom) {
    constexpr float kSlack = 0.01f;
    const Transform& t = box.transform();
    Vector3 centre = t.TransformPoint({box.offset.x, box.offset.y, 0});
    Vector3 scale = t.lossyScale();
    float reach = 0.5f * (std::fabs(box.size.x * scale.x) + std::fabs(box.size.y * scale.y)) + kSlack;
    return centre.y - reach > floorTop + kTouchMargin && centre.y + reach < ceilingBottom - kTouchMargin;
}

// One of the arena's surfaces. They hold still, so their extent is worked out
// again only once the box or its transform changes, or another box takes its place.
struct Surface {
    Ref<BoxCollider2D> box;
    uint64_t at = ~uint64_t(0);
    Vector2 size, offset;
    std::pair<float, float> extent;

    void track(BoxCollider2D* b) {
        if (b && box.get() == b) return;
        box = b;
        at = ~uint64_t(0);
    }
    const std::pair<float, float>& lowHigh() {
        uint64_t change = box->transform().changeCount();
        if (change != at || box->size != size || box->offset != offset) {
            at = change;
            size = box->size;
            offset = box->offset;
            extent = verticalExtent(*box);
        }
        return extent;
    }
};

// Whether any solid part in `parts` lies on the arena's "Floor" or under its
// "Ceiling" (either may be missing).
bool onFloorOrCeiling(const std::vector<BoxCollider2D*>& parts, Surface& floor, Surface& ceiling) {
    float floorTop = std::numeric_limits<float>::lowest(), ceilingBottom = std::numeric_limits<float>::max();
    if (floor.box) floorTop = floor.lowHigh().second;
    if (ceiling.box) ceilingBottom = ceiling.lowHigh().first;
    for (BoxCollider2D* part : parts) {
        if (part->isTrigger || !part->enabled() || clearOf(*part, floorTop, ceilingBottom)) continue;
        auto [low, high] = verticalExtent(*part);
        if (low <= floorTop + kTouchMargin || high >= ceilingBottom - kTouchMargin) return true;
    }
    return false;
}

// Watches the match flags at the end of every frame, and the player's
// fighter after every physics step.
class MatchWatch : public Subsystem {
public:
    MatchWatch() {
        g_fightStartedAt.reset();
        g_decidedAt.reset();
        g_levelEnds.clear();
        g_air = {};
        g_endless = {};
        g_steering = {};
    }
    void physicsStep(float dt) override {
        if (MatchFlags::win || MatchFlags::lose || MatchFlags::pause) return;
        findPlayer();
        if (!health_ || health_->deathed) return;
        g_air.fight += dt;
        if (!onFloorOrCeiling(parts_, floor_, ceiling_)) g_air.air += dt;
    }
    void endFrame() override {
        if (!g_fightStartedAt && LevelScreens::Instance && LevelScreens::Instance->ready())
            g_fightStartedAt = Time::unscaledTime();
        if (!g_decidedAt && (MatchFlags::win || MatchFlags::lose)) g_decidedAt = Time::unscaledTime();
        noteEndlessObjects();
        noteSteering();
    }

private:
    // The player, its health and its parts, looked for again only once the
    // scene's objects changed in a way that could change what is found.
    void findPlayer() {
        Scene& scene = Engine::current().scene();
        if (foundAt_ && *foundAt_ == scene.hierarchyVersion()) return;
        foundAt_ = scene.hierarchyVersion();
        GameObject* player = scene.FindWithTag("Player");
        health_ = player ? player->GetComponent<Health>() : nullptr;
        parts_.clear();
        if (health_) player->GetComponentsInChildren(parts_);
        floor_.track(boxOf("Floor"));
        ceiling_.track(boxOf("Ceiling"));
    }
    static BoxCollider2D* boxOf(std::string_view name) {
        GameObject* object = FindObject(name);
        return object ? object->GetComponent<BoxCollider2D>() : nullptr;
    }
    std::optional<uint64_t> foundAt_;
    Health* health_ = nullptr;
    Surface floor_;  // the arena's, either may be missing
    Surface ceiling_;
    std::vector<BoxCollider2D*> parts_;  // the player's, active ones only

    // Real seconds of the fight in which the first player's fighter was
    // steered each way, as its movement received it (keys, pads, sticks, the bot).
    static void noteSteering() {
        if (MatchFlags::win || MatchFlags::lose || MatchFlags::pause) return;
        Movement* movement = PlayerDriver::Instance ? PlayerDriver::Instance->movement.get() : nullptr;
        if (!movement) return;
        float dt = Time::unscaledDeltaTime();
        if (movement->h < -0.5f) g_steering.left += dt;
        if (movement->h > 0.5f) g_steering.right += dt;
        if (movement->v > 0.5f) g_steering.up += dt;
        if (movement->v < -0.5f) g_steering.down += dt;
    }

    // The live objects of an endless run each time its kill count moves on,
    // the parked supply left out: a run that leaks grows here kill by kill.
    void noteEndlessObjects() {
        EndlessSpawner* endless = EndlessSpawner::Instance_;
        if (!endless || endless->count == g_endless.lastCount) return;
        g_endless.lastCount = endless->count;
        g_endless.objectsAtKill[endless->count] = Engine::current().scene().objectCount() - endless->parkedObjects();
    }
};

nlohmann::json playerHealthPercent() {
    GameObject* player = Engine::exists() ? FindWithTag("Player") : nullptr;
    Health* health = player ? player->GetComponent<Health>() : nullptr;
    if (!health) return nullptr;
    // A killing blow can take the health past zero; the player has none left.
    return std::max(0, health->perHealthLeft());
}

// The player's maximum health (health upgrades raise it).
nlohmann::json playerMaxHealth() {
    GameObject* player = Engine::exists() ? FindWithTag("Player") : nullptr;
    Health* health = player ? player->GetComponent<Health>() : nullptr;
    if (!health) return nullptr;
    return health->health;
}

// The endless run: kills (the enemies brought in), the stored best, and the
// live objects after the first and the tenth kill.
nlohmann::json endless() {
    EndlessSpawner* manager = Engine::exists() ? EndlessSpawner::Instance_.get() : nullptr;
    if (!manager) return nullptr;
    nlohmann::json objects = nlohmann::json::object();
    for (int32_t kill : {1, 10})
        if (auto it = g_endless.objectsAtKill.find(kill); it != g_endless.objectsAtKill.end())
            objects[std::to_string(kill)] = it->second;
    return {{"kills", manager->count}, {"bestKill", PlayerPrefs::GetInt(Keys::BESTKILL)},
            {"liveObjectsAtKill", objects}};
}

// Where the first fighter of each side is: its tracked point.
nlohmann::json fighterPoints() {
    nlohmann::json out = nlohmann::json::object();
    if (!Engine::exists()) return out;
    for (const char* tag : {"Player", "Enemy"}) {
        GameObject* fighter = FindWithTag(tag);
        if (!fighter) continue;
        Transform* point = fighter->transform().Find(std::string_view(tag) == "Player" ? PartNames::kFollowPoint : PartNames::kCenterPoint);
        Vector3 p = point ? point->position() : fighter->transform().position();
        out[tag] = {p.x, p.y};
    }
    return out;
}

nlohmann::json autoplay() {
    const auto& s = AutoplayBot::stats;
    if (!s.installed) return nullptr;
    return {{"touches", s.touches},
            {"looks", s.looks},
            {"heldSeconds", s.heldSeconds},
            {"retreatSeconds", s.retreatSeconds},
            {"screenPresses", s.presses},
            {"misjudged", s.misjudged},
            {"skill", botSkillName(s.skill)}};
}

nlohmann::json levels() {
    nlohmann::json list = nlohmann::json::array();
    for (const LevelEnd& end : g_levelEnds) {
        nlohmann::json entry = {{"scene", end.scene}, {"result", end.won ? "won" : "lost"},
                                {"clock", end.clock}, {"coins", end.coins}, {"realSeconds", end.realSeconds},
                                {"atSeconds", end.atSeconds}, {"healthPercent", end.healthPercent}};
        if (!end.winner.empty()) {
            entry["result"] = "decided";
            entry["winner"] = "player " + end.winner;
        } else if (end.won) {
            entry["stars"] = end.stars;
        }
        list.push_back(entry);
    }
    return list;
}

// The first two-player fight's winner, as its end panel named it.
nlohmann::json winner() {
    for (const LevelEnd& end : g_levelEnds)
        if (!end.winner.empty()) return "player " + end.winner;
    return nullptr;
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

nlohmann::json ownWeaponDamage() {
    nlohmann::json out = nlohmann::json::object();
    for (auto& [fighter, points] : DamageTally::ownWeaponByFighter) out[fighter] = points;
    return out;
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
    auto weapons = FindObjectsOfType<MeleeWeapon>();
    if (weapons.empty()) return nullptr;
    auto* checkOut = Engine::current().scene().FindObjectOfType<WeaponBackToArena>();
    int held = 0, outside = 0;
    for (auto* w : weapons) {
        held += w->used && !w->isNunchakuChild;
        if (checkOut && !checkOut->inArena(Vector2(w->transform().position()))) ++outside;
    }
    return {{"count", weapons.size()}, {"held", held}, {"outsideArena", checkOut ? nlohmann::json(outside) : nullptr},
            {"checkedOut", WeaponBackToArena::checkedOut}};
}

nlohmann::json bullets() {
    BulletPool* pool = BulletPool::Instance.get();
    if (!pool) return nullptr;
    int outside = 0;
    for (auto& b : pool->go)
        if (b && b->activeInHierarchy() && !pool->inArena(Vector2(b->transform().position()))) ++outside;
    const BulletStats& s = BulletPool::stats;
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

void noteLevelEnd(LevelEnd end) {
    nlohmann::json health = playerHealthPercent();
    end.healthPercent = health.is_number() ? health.get<int>() : 0;
    g_levelEnds.push_back(std::move(end));
}
const std::vector<LevelEnd>& levelEnds() { return g_levelEnds; }

void watchMatch(Engine& engine) { engine.addSubsystem(std::make_unique<MatchWatch>()); }

void addMatchReport(nlohmann::json& report) {
    report["win"] = MatchFlags::win;
    report["lose"] = MatchFlags::lose;
    report["kills"] = Roster::killsThisRun;
    report["coins"] = Wallet::coin;
    report["enemiesAlive"] = enemiesAlive();
    report["playerHealthPercent"] = playerHealthPercent();
    report["playerMaxHealth"] = playerMaxHealth();
    report["fightStartedAtSeconds"] = g_fightStartedAt ? nlohmann::json(*g_fightStartedAt) : nlohmann::json(nullptr);
    report["decidedAtSeconds"] = g_decidedAt ? nlohmann::json(*g_decidedAt) : nlohmann::json(nullptr);
    report["airborneShare"] = g_air.fight > 0 ? nlohmann::json(g_air.air / g_air.fight) : nlohmann::json(nullptr);
    report["endless"] = endless();
    report["fighterPoints"] = fighterPoints();
    report["autoplay"] = autoplay();
    report["heartbeats"] = RunTallies::heartbeats;
    report["levelsWon"] = countEnds(true);
    report["levelsLost"] = countEnds(false);
    report["levels"] = levels();
    report["winner"] = winner();
    report["damageByKind"] = damageByKind();
    report["weaponDamageShare"] = weaponDamageShare();
    report["ownWeaponDamage"] = ownWeaponDamage();
    report["weapons"] = weapons();
    report["bullets"] = bullets();
    report["nanBodies"] = nanBodies();
    addFramingReport(report);
    // The flashes shown: none with the screen flashes off.
    report["playerSteering"] = {{"leftSeconds", g_steering.left}, {"rightSeconds", g_steering.right},
                                {"upSeconds", g_steering.up}, {"downSeconds", g_steering.down}};
    report["screenFlashes"] = {{"hitFlashes", Comfort::hitFlashes}, {"oldTvOverlays", Comfort::overlayFlashes}};
}

}  // namespace flail
