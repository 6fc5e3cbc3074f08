#include "match/FramingWatch.h"

#include <algorithm>
#include <optional>

#include "camera/SafeArea.h"
#include "fighter/BodyPart.h"
#include "fighter/Health.h"
#include "match/BigTitle.h"
#include "match/Hud.h"
#include "platform/core/Engine.h"
#include "platform/render/Render.h"
#include "state/MatchFlags.h"

namespace flail {
namespace {

// Frames of one kind looked at, and those in which something was wrong.
struct Tally {
    long frames = 0, out = 0, under = 0;
    nlohmann::json share(long of) const { return frames > 0 ? nlohmann::json(double(of) / double(frames)) : nullptr; }
};
Tally g_fight, g_countdown;

// A fraction of a screen unit, for rounding.
constexpr float kSlack = 1e-3f;

bool inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.xMax() <= outer.xMax() + kSlack &&
           inner.yMax() <= outer.yMax() + kSlack;
}

bool overlap(const Rect& a, const Rect& b) {
    Rect common = a.intersect(b);
    return common.width > kSlack && common.height > kSlack;
}

Rect onScreen(const Camera& camera, const Rect& world) {
    Vector3 lo = camera.WorldToScreenPoint({world.x, world.y, 0});
    Vector3 hi = camera.WorldToScreenPoint({world.xMax(), world.yMax(), 0});
    return Rect::MinMax({std::min(lo.x, hi.x), std::min(lo.y, hi.y)}, {std::max(lo.x, hi.x), std::max(lo.y, hi.y)});
}

class FramingWatch : public Subsystem {
public:
    FramingWatch() { g_fight = g_countdown = {}; }

    void sceneLoaded() override {
        // The first fight ends with its scene.
        if (begun_) over_ = true;
        foundAt_.reset();
    }

    void render() override {
        // Decided, the fight is over, unless a revive takes it up again.
        if (over_ || MatchFlags::win || MatchFlags::lose) return;
        Hud* hud = Hud::Instance;
        Camera* camera = Camera::main();
        if (!hud || !camera) return;
        BigTitle* countdown = hud->countdownready;
        bool counting = countdown && countdown->gameObject().activeInHierarchy();
        if (!counting && MatchFlags::pause) return;
        begun_ = true;
        look(*camera, counting ? g_countdown : g_fight);
    }

private:
    struct Fighter {
        Ref<Health> health;
        std::vector<Ref<SpriteRenderer>> parts;
    };
    // One frame: every drawn part of every fighter in play against the safe
    // area and against each piece that covers the screen. A fighter whose
    // parts all lie inside the safe area and whose outline touches no cover
    // needs no look at each part.
    void look(const Camera& camera, Tally& tally) {
        Rect safe = SafeArea::now();
        const std::vector<Rect>& covers = SafeArea::coveredNow();
        bool out = false, under = false;
        for (Fighter& fighter : fighters()) {
            Health* health = fighter.health;
            if (!health || health->deathed || !health->gameObject().activeInHierarchy()) continue;
            std::optional<Rect> whole;
            for (const Ref<SpriteRenderer>& part : fighter.parts)
                if (SpriteRenderer* sprite = part; sprite && sprite->gameObject().activeInHierarchy())
                    whole = whole ? whole->united(sprite->worldBounds()) : sprite->worldBounds();
            if (!whole) continue;
            Rect shown = onScreen(camera, *whole);
            out = out || !inside(shown, safe);
            if (!under && std::any_of(covers.begin(), covers.end(), [&](const Rect& c) { return overlap(shown, c); }))
                under = anyPartUnder(camera, fighter, covers);
        }
        ++tally.frames;
        tally.out += out;
        tally.under += under;
    }
    static bool anyPartUnder(const Camera& camera, const Fighter& fighter, const std::vector<Rect>& covers) {
        for (const Ref<SpriteRenderer>& part : fighter.parts) {
            SpriteRenderer* sprite = part;
            if (!sprite || !sprite->gameObject().activeInHierarchy()) continue;
            Rect shown = onScreen(camera, sprite->worldBounds());
            if (std::any_of(covers.begin(), covers.end(), [&](const Rect& c) { return overlap(shown, c); })) return true;
        }
        return false;
    }

    // Every fighter of the scene, shown or not, found again when objects come or go.
    std::vector<Fighter>& fighters() {
        Scene& scene = Engine::current().scene();
        if (foundAt_ && *foundAt_ == scene.structureVersion()) return fighters_;
        foundAt_ = scene.structureVersion();
        fighters_.clear();
        for (Health* health : scene.FindObjectsOfType<Health>(true))
            fighters_.push_back({health, bodyPartSprites(health->gameObject())});
        return fighters_;
    }

    bool begun_ = false, over_ = false;
    std::optional<uint64_t> foundAt_;
    std::vector<Fighter> fighters_;
};

}  // namespace

void watchFraming(Engine& engine) { engine.addSubsystem(std::make_unique<FramingWatch>()); }

void addFramingReport(nlohmann::json& report) {
    report["offscreenShare"] = g_fight.share(g_fight.out);
    report["hudOverlapShare"] = g_fight.share(g_fight.under);
    report["countdownOffscreenShare"] = g_countdown.share(g_countdown.out);
}

}  // namespace flail
