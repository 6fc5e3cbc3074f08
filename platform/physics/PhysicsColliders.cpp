// Colliders: the fixture of each, on its rigid body or on a static holder of
// its own, rebuilt when its shape or place changes and otherwise updated in
// place (layer, friction, bounciness).
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/internal/PhysicsInternal.h"
#include "platform/scene/Scene.h"

namespace flail::physics {
namespace {

// Box2D rejects shapes without area.
constexpr float kMinExtent = b2_linearSlop;

// What nesting can still make of data within its bounds (PhysicalBounds.h),
// or code make of a shape in play, is checked once more when the fixture is
// made: what Box2D would assert on is left out with an error instead.
//
// Past a million units a float's step (1/16) is over ten of Box2D's slops:
// nothing Box2D works out for a shape reaching that far means anything.
constexpr double kMaxShapeReach = 1e6;
// Box2D's mass update takes what a solid's distance from the body's origin
// adds to its inertia off again and asserts the rest is positive, which
// rounding loses at about one float epsilon of the distance's share. Sixteen
// keep it safe, for the body's solids together too.
constexpr double kInertiaMargin = 16 * FLT_EPSILON;

// Why Box2D would fail on the shape (its centre in the body's frame and its
// half extents, a circle's radius in both), or null.
const char* unfitShape(const ShapeKey& k, b2Vec2 centre, double hx, double hy) {
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(hx) || !std::isfinite(hy) ||
        !std::isfinite(k.relAngle))
        return "its size or place is not a finite number";
    double distance = std::hypot(double(centre.x), double(centre.y));
    if (distance + std::hypot(hx, hy) > kMaxShapeReach) return "it reaches more than a million units from its body";
    // About its own centre, per unit of mass.
    double ownInertia = k.box ? (hx * hx + hy * hy) / 3 : hx * hx / 2;
    if (!k.trigger && ownInertia < kInertiaMargin * distance * distance)
        return "it is too small for its distance from its body, whose inertia would be lost to rounding";
    return nullptr;
}

Vector2 rotate(Vector2 v, float degrees) {
    float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

bool ShapeKey::near(const ShapeKey& o) const {
    constexpr float eps = 1e-5f;
    return box == o.box && trigger == o.trigger && physics::near(size, o.size, eps) &&
           physics::near(offset, o.offset, eps) && physics::near(scale, o.scale, eps) &&
           physics::near(relPosition, o.relPosition, kMoveTolerance) && physics::near(radius, o.radius, eps) &&
           physics::near(relAngle, o.relAngle, kTurnTolerance);
}

void World::add(Collider2D& c) {
    if (c.record_) return;
    ColliderRecord* r = colliders_.make();
    r->owner = &c;
    r->ref = &c;
    r->objectRef = &c.gameObject();
    r->heard.otherCollider = r->ref;
    r->heard.contacts.reserve(b2_maxManifoldPoints);  // not in the middle of a fight
    c.record_ = r;
    topologyDirty_ = true;
}

void World::refilterLayers(int a, int b) {
    for (auto& r : colliders_)
        if (r->owner && (r->layer == a || r->layer == b)) r->refilter = true;
}

void World::refilter(const Collider2D* c) {
    if (c && c->record_) c->record_->refilter = true;
}

void World::syncColliders() {
    // Which reports objects take changes only with their components.
    uint64_t structure = Engine::exists() ? Engine::current().scene().structureVersion() : listenedAt_ + 1;
    bool relisten = relisten_ || structure != listenedAt_;
    relisten_ = false;
    listenedAt_ = structure;
    listening_ = 0;
    for (auto& up : colliders_) syncCollider(*up, relisten);
}

void World::syncCollider(ColliderRecord& r, bool relisten) {
    Collider2D& c = *r.owner;
    GameObject& go = c.gameObject();
    // Most colliders sit on their body's object, already looked at.
    bool onBody = r.onBody;
    bool wanted = c.enabled() && (onBody ? r.body->active : r.active.get([&] { return go.activeInHierarchy(); }));
    uint64_t change = onBody ? 0 : go.transform().changeCount();
    b2Body* target = r.body ? r.body->body : wanted ? placeStaticHolder(r, change) : nullptr;
    // Also while it is off, for when it comes back without components changing.
    if (relisten) refreshListening(r);
    if (!wanted || !target) {
        dropFixture(r);
        return;
    }

    listening_ |= r.listening;
    // On its body's object it moved when the body's transform did, other than by the write-back.
    bool moved = !r.placed || (onBody ? r.body->change != r.body->changeBefore : change != r.seenChange);
    r.seenChange = change;
    // Unmoved, built where it belongs, its fields and layer as applied: nothing to do.
    if (!moved && r.fixture && r.fixtureBody == target && !r.refilter && go.layer() == r.layer && fieldsAsApplied(r))
        return;
    if (rebuildIfReshaped(r, target, moved)) return;
    updateFixture(r);
}

// A collider without a rigid body above it is static, on a holder of its own.
// Its pose is read only when it is made or its transform changed.
b2Body* World::placeStaticHolder(ColliderRecord& r, uint64_t change) {
    if (r.staticBody && change == r.seenChange) return r.staticBody;
    Transform& t = r.owner->transform();
    Vector3 p = t.position();
    float rot = t.rotation();
    if (!r.staticBody) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(rot)) {
            if (!r.refused)
                Log::Error("physics: " + objectPath(r.owner->gameObject()) +
                           ": no static collider at a pose that is not a finite number");
            r.refused = true;
            return nullptr;
        }
        r.refused = false;
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = {p.x, p.y};
        def.angle = rot * kDeg2Rad;
        r.staticBody = world_.CreateBody(&def);
        r.seenPosition = p;
        r.seenRotation = rot;
    } else if (!near(Vector2(p), r.seenPosition, kMoveTolerance) || !near(rot, r.seenRotation, kTurnTolerance)) {
        r.staticBody->SetTransform({p.x, p.y}, rot * kDeg2Rad);
        r.seenPosition = p;
        r.seenRotation = rot;
    }
    return r.staticBody;
}

bool World::fieldsAsApplied(const ColliderRecord& r) {
    const Collider2D& c = *r.owner;
    if (!r.seenSettings.same(&c.isTrigger)) return false;
    if (c.shape_ == Collider2D::Shape::Box) return r.seenShape.same(&static_cast<const BoxCollider2D&>(c).size);
    return r.seenShape.same<sizeof(float)>(&static_cast<const CircleCollider2D&>(c).radius);
}

// A new fixture when the shape or its place differs from the one built;
// false when that one still fits (within rounding).
bool World::rebuildIfReshaped(ColliderRecord& r, b2Body* target, bool moved) {
    Collider2D& c = *r.owner;
    bool box = c.shape_ == Collider2D::Shape::Box;
    const ShapeKey& built = r.shape;
    Vector2 size = box ? static_cast<BoxCollider2D&>(c).size : Vector2{};
    float radius = box ? 0.f : static_cast<CircleCollider2D&>(c).radius;
    bool changed = moved || !r.fixture || r.fixtureBody != target || box != built.box ||
                   c.isTrigger != built.trigger || c.offset != built.offset || size != built.size ||
                   radius != built.radius;
    if (!changed) return false;
    ShapeKey want = built;
    if (moved || !r.fixture) placeShape(r, want);
    want.box = box;
    want.trigger = c.isTrigger;
    want.offset = c.offset;
    want.size = size;
    want.radius = radius;
    bool fits = r.fixture && r.fixtureBody == target && want.near(built);
    if (fits) return false;
    dropFixture(r);
    r.shape = want;
    r.layer = c.gameObject().layer();
    buildFixture(r, target);
    takeSettings(r);
    return true;
}

// Where the shape sits on its body: the object's scale, and off the body's
// own object its pose relative to the body.
void World::placeShape(ColliderRecord& r, ShapeKey& want) {
    const Transform& t = r.owner->transform();
    Vector3 scale = t.lossyScale();
    want.scale = {scale.x, scale.y};
    want.relPosition = {};
    want.relAngle = 0;
    if (!r.onBody && r.body) {
        const Transform& bt = r.body->owner->transform();
        float bodyRot = bt.rotation();
        want.relPosition = rotate(Vector2(t.position()) - Vector2(bt.position()), -bodyRot);
        want.relAngle = t.rotation() - bodyRot;
    }
    r.placed = true;
}

// The fixture as built fits: layer, friction and bounciness are changed on it.
void World::updateFixture(ColliderRecord& r) {
    Collider2D& c = *r.owner;
    int layer = c.gameObject().layer();
    if (layer != r.layer) {
        r.layer = layer;
        r.refilter = true;
    }
    if (c.friction != r.friction) {
        r.fixture->SetFriction(c.friction);
        r.friction = c.friction;
    }
    if (c.bounciness != r.bounciness) {
        r.fixture->SetRestitution(c.bounciness);
        r.bounciness = c.bounciness;
    }
    if (r.refilter) r.fixture->Refilter();
    r.refilter = false;
    takeSettings(r);
}

// A NaN never equals what was applied: such a collider is looked at in full every step, as it always was.
void World::takeSettings(ColliderRecord& r) {
    const Collider2D& c = *r.owner;
    auto self = [](Vector2 v) { return v.x == v.x && v.y == v.y; };
    bool box = c.shape_ == Collider2D::Shape::Box;
    bool shape = box ? self(static_cast<const BoxCollider2D&>(c).size)
                     : static_cast<const CircleCollider2D&>(c).radius == static_cast<const CircleCollider2D&>(c).radius;
    if (!(self(c.offset) && c.friction == c.friction && c.bounciness == c.bounciness && shape)) {
        r.seenSettings.taken = false;
        return;
    }
    r.seenSettings.take(&c.isTrigger);
    if (box) r.seenShape.take(&static_cast<const BoxCollider2D&>(c).size);
    else r.seenShape.take<sizeof(float)>(&static_cast<const CircleCollider2D&>(c).radius);
}

void World::buildFixture(ColliderRecord& r, b2Body* body) {
    Collider2D& c = *r.owner;
    const ShapeKey& k = r.shape;
    Vector2 offset = rotate({k.offset.x * k.scale.x, k.offset.y * k.scale.y}, k.relAngle);
    b2Vec2 centre = toB2(k.relPosition + offset);
    float hx, hy;  // a circle's radius in both
    if (k.box) {
        hx = atLeast(std::fabs(k.size.x * k.scale.x) / 2, kMinExtent);
        hy = atLeast(std::fabs(k.size.y * k.scale.y) / 2, kMinExtent);
    } else {
        hx = hy = atLeast(std::fabs(k.radius) * std::max(std::fabs(k.scale.x), std::fabs(k.scale.y)), kMinExtent);
    }
    if (const char* why = unfitShape(k, centre, hx, hy)) {
        if (!r.refused)
            Log::Error("physics: " + objectPath(c.gameObject()) + ": the " +
                       (k.box ? "BoxCollider2D" : "CircleCollider2D") + " is left out of the world: " + why);
        r.refused = true;
        return;
    }
    r.refused = false;
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef def;
    if (k.box) {
        box.SetAsBox(hx, hy, centre, k.relAngle * kDeg2Rad);
        def.shape = &box;
    } else {
        circle.m_radius = hx;
        circle.m_p = centre;
        def.shape = &circle;
    }
    // Triggers are zones, not matter: they add no mass.
    def.density = k.trigger ? 0.f : 1.f;
    def.friction = atLeast(c.friction, 0);
    def.restitution = atLeast(c.bounciness, 0);
    def.isSensor = k.trigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&r);
    r.fixture = body->CreateFixture(&def);
    r.fixtureBody = body;
    r.friction = c.friction;
    r.bounciness = c.bounciness;
    r.refilter = false;
    if (r.body) r.body->massDirty = massPending_ = true;
    ++fixturesVersion_;
}

void World::dropFixture(ColliderRecord& r) {
    if (!r.fixture) return;
    r.fixture->GetBody()->DestroyFixture(r.fixture);  // ends its contacts (exit reports)
    r.fixture = nullptr;
    if (r.body) r.body->massDirty = massPending_ = true;
    ++fixturesVersion_;
}

void World::SayGoodbye(b2Fixture* fixture) {
    if (auto* r = reinterpret_cast<ColliderRecord*>(fixture->GetUserData().pointer)) r->fixture = nullptr;
    ++fixturesVersion_;
}

}  // namespace flail::physics
