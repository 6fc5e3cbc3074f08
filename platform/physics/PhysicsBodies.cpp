// Rigid bodies: made when their object first takes part, kept in line with
// the components before each step (moved by code, switched, reconfigured,
// pushed), their mass spread over their colliders, and their poses written
// back into the transforms after the step.
#include <cmath>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/physics/internal/PhysicsInternal.h"

namespace flail::physics {
namespace {

b2BodyType toB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}

}  // namespace

void World::add(Rigidbody2D& rb) {
    if (rb.record_) return;
    BodyRecord* r = bodies_.make();
    r->owner = &rb;
    r->ref = &rb;
    rb.record_ = r;
    topologyDirty_ = true;
}

int World::bodyCount() const {
    int n = 0;
    for (auto& r : bodies_) n += r->body != nullptr;
    return n;
}

uint64_t World::poseHash() const {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    auto mix = [&h](float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            h ^= (bits >> (8 * i)) & 0xff;
            h *= 1099511628211ull;
        }
    };
    for (auto& r : bodies_) {
        if (!r->body) continue;
        const b2Body& b = *r->body;
        mix(b.GetPosition().x);
        mix(b.GetPosition().y);
        mix(b.GetAngle());
        mix(b.GetLinearVelocity().x);
        mix(b.GetLinearVelocity().y);
        mix(b.GetAngularVelocity());
    }
    return h;
}

// --- before the step ---------------------------------------------------------

void World::syncBodies() {
    bulletsFlying_ = 0;
    for (auto& up : bodies_) {
        BodyRecord& r = *up;
        Rigidbody2D& rb = *r.owner;
        GameObject& go = rb.gameObject();
        Transform& t = go.transform();
        bool active = r.activeSeen.get([&] { return go.activeInHierarchy(); });
        bool enabled = active && !r.lost && rb.simulated && rb.enabled();
        uint64_t change = t.changeCount();
        if (active != r.active) ++bodiesChanged_;
        r.active = active;
        r.changeBefore = r.change;
        r.change = change;

        if (!r.body) {
            if (!active) continue;  // made when its object first takes part
            if (!makeBody(r, enabled)) continue;
        } else if (change != r.seenChange) {
            followTransform(r, change);
        }

        if (enabled != r.enabled) {
            r.body->SetEnabled(enabled);
            r.enabled = enabled;
            ++bodiesChanged_;
        }
        if (!r.seenSettings.same(&rb.bodyType) || rb.inertiaOverride_ != r.inertia) applySettings(r);
        bool bullet = r.bullet;
        bulletsFlying_ += enabled && bullet && rb.bodyType == RigidbodyType2D::Dynamic;
        applyForces(r, enabled);
    }
}

// The Box2D body, where the object stands, with the velocities it was given
// before; none while any of that is not a finite number, which Box2D asserts on.
bool World::makeBody(BodyRecord& r, bool enabled) {
    Rigidbody2D& rb = *r.owner;
    Transform& t = rb.transform();
    Vector3 p = t.position();
    float rot = t.rotation();
    b2BodyDef def;
    def.type = toB2(rb.bodyType);
    def.position = {p.x, p.y};
    def.angle = rot * kDeg2Rad;
    def.linearVelocity = toB2(rb.velocity_);
    def.angularVelocity = rb.angularVelocity_;
    def.linearDamping = atLeast(rb.linearDrag, 0);
    def.angularDamping = atLeast(rb.angularDrag, 0);
    def.gravityScale = std::isfinite(rb.gravityScale) ? rb.gravityScale : 1;
    def.bullet = rb.collisionDetection == CollisionDetectionMode2D::Continuous;
    def.allowSleep = false;
    def.enabled = enabled;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&r);
    if (!def.position.IsValid() || !std::isfinite(def.angle) || !def.linearVelocity.IsValid() ||
        !std::isfinite(def.angularVelocity) || !std::isfinite(def.linearDamping) ||
        !std::isfinite(def.angularDamping)) {
        if (!r.refused)
            Log::Error("physics: " + objectPath(rb.gameObject()) +
                       ": no Rigidbody2D while its pose, velocity or drag is not a finite number");
        r.refused = true;
        return false;
    }
    r.refused = false;
    r.body = world_.CreateBody(&def);
    ++bodiesChanged_;
    r.type = rb.bodyType;
    r.enabled = enabled;
    r.bullet = def.bullet;
    r.linearDrag = rb.linearDrag;
    r.angularDrag = rb.angularDrag;
    r.gravityScale = rb.gravityScale;
    r.massDirty = massPending_ = true;
    r.seenChange = t.changeCount();
    r.seenPosition = p;
    r.seenRotation = rot;
    return true;
}

// Code moved the object (or an ancestor): the body follows, velocities kept.
void World::followTransform(BodyRecord& r, uint64_t change) {
    Transform& t = r.owner->transform();
    r.seenChange = change;
    Vector3 p = t.position();
    float rot = t.rotation();
    if (!near(Vector2(p), r.seenPosition, kMoveTolerance) || !near(rot, r.seenRotation, kTurnTolerance)) {
        r.body->SetTransform({p.x, p.y}, rot * kDeg2Rad);
        r.seenPosition = p;
        r.seenRotation = rot;
    }
}

// The forces added since the last step act in this one; a body that cannot move drops them.
void World::applyForces(BodyRecord& r, bool enabled) {
    Rigidbody2D& rb = *r.owner;
    if (rb.force_ == Vector2{} && rb.torque_ == 0) return;
    if (enabled && rb.bodyType == RigidbodyType2D::Dynamic) {
        r.body->ApplyForceToCenter(toB2(rb.force_), true);
        r.body->ApplyTorque(rb.torque_, true);
    }
    rb.force_ = {};
    rb.torque_ = 0;
}

// The body's settings other than its on/off state, where they differ from what Box2D has.
void World::applySettings(BodyRecord& r) {
    Rigidbody2D& rb = *r.owner;
    if (rb.bodyType != r.type) {
        ++bodiesChanged_;
        r.body->SetType(toB2(rb.bodyType));
        r.type = rb.bodyType;
        r.massDirty = massPending_ = true;
        ++fixturesVersion_;
    }
    if (rb.linearDrag != r.linearDrag) {
        r.body->SetLinearDamping(atLeast(rb.linearDrag, 0));
        r.linearDrag = rb.linearDrag;
    }
    if (rb.angularDrag != r.angularDrag) {
        r.body->SetAngularDamping(atLeast(rb.angularDrag, 0));
        r.angularDrag = rb.angularDrag;
    }
    if (rb.gravityScale != r.gravityScale) {
        r.body->SetGravityScale(std::isfinite(rb.gravityScale) ? rb.gravityScale : 1);
        r.gravityScale = rb.gravityScale;
    }
    bool bullet = rb.collisionDetection == CollisionDetectionMode2D::Continuous;
    if (bullet != r.bullet) {
        r.body->SetBullet(bullet);
        r.bullet = bullet;
    }
    if (rb.mass != r.mass || rb.inertiaOverride_ != r.inertia) r.massDirty = massPending_ = true;
    // A NaN never equals what was applied: such a body keeps coming back here, as it always did.
    if (rb.mass == rb.mass && rb.linearDrag == rb.linearDrag && rb.angularDrag == rb.angularDrag &&
        rb.gravityScale == rb.gravityScale)
        r.seenSettings.take(&rb.bodyType);
    else
        r.seenSettings.taken = false;
}

// The configured mass spread over the colliders by area; the inertia follows
// from it unless it was set.
void World::applyMass(BodyRecord& r) {
    r.massDirty = false;
    Rigidbody2D& rb = *r.owner;
    r.mass = rb.mass;
    r.inertia = rb.inertiaOverride_;
    if (r.body->GetType() != b2_dynamicBody) return;
    float area = 0, areaInertia = 0;  // inertia about the body origin, at density 1
    b2Vec2 centre(0, 0);
    for (b2Fixture* f = r.body->GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        b2MassData m;
        f->GetShape()->ComputeMass(&m, 1);
        area += m.mass;
        centre += m.mass * m.center;
        areaInertia += m.I;
    }
    float mass = atLeast(rb.mass, 1e-6f);
    float centreInertia;
    if (area > 0) {
        centre *= 1 / area;
        centreInertia = (areaInertia - area * b2Dot(centre, centre)) * (mass / area);
    } else {
        centreInertia = mass / 6;  // as a unit box
    }
    if (rb.inertiaOverride_ >= 0) centreInertia = rb.inertiaOverride_;
    b2MassData data;
    data.mass = mass;
    data.center = centre;
    data.I = centreInertia + mass * b2Dot(centre, centre);
    // Box2D asserts the inertia about the centre stays positive; none means no turning.
    if (!(centreInertia > 0) || !(data.I - mass * b2Dot(centre, centre) > 0)) data.I = 0;
    r.body->SetMassData(&data);
    ++r.massVersion;
    ++bodiesChanged_;
}

// --- after the step ----------------------------------------------------------

// A body Box2D's solver has turned to NaN (parts dragged through walls, levers
// thousands of units long) leaves the world for good, its object where it
// last stood: left in, it spreads the NaN through its contacts and holds up
// every later step in Box2D's time-of-impact loop.
bool World::lost(BodyRecord& r) {
    if (r.lost) return true;
    const b2Body& b = *r.body;
    if (b.GetPosition().IsValid() && std::isfinite(b.GetAngle()) && b.GetLinearVelocity().IsValid() &&
        std::isfinite(b.GetAngularVelocity()))
        return false;
    Log::Error("physics: " + objectPath(r.owner->gameObject()) +
               ": its Rigidbody2D is taken out of the world: its pose is no longer a finite number");
    r.lost = true;
    r.body->SetEnabled(false);
    r.enabled = false;
    ++bodiesChanged_;
    return true;
}

void World::writeBack() {
    // Parts of one fighter share a parent and sit together in the write order:
    // its pose is worked out once for all of them.
    const Transform* parent = nullptr;
    Vector2 parentPosition, parentScale{1, 1};
    float parentRotation = 0, cosine = 1, sine = 0;
    // Ancestors come first in the write order, so each body's change count,
    // taken at its turn, is already the final one.
    for (BodyRecord* r : writeOrder_) {
        if (!r->body) continue;
        if (!r->enabled || r->type == RigidbodyType2D::Static || lost(*r)) {
            r->change = r->seenChange = r->owner->transform().changeCount();
            continue;
        }
        b2Vec2 p = r->body->GetPosition();
        float degrees = r->body->GetAngle() * kRad2Deg;
        Transform& t = r->owner->transform();
        r->seenPosition = {p.x, p.y};
        r->seenRotation = degrees;
        const Transform* up = t.parent();
        if (!up) {
            t.setLocalPosition({p.x, p.y, t.localPosition().z});
            t.setLocalRotation(degrees);
            r->change = r->seenChange = t.ownChangeStamp();  // just written: the newest along its chain
            continue;
        }
        if (up != parent) {
            parent = up;
            parentPosition = up->position();
            parentRotation = up->rotation();
            Vector3 s = up->lossyScale();
            parentScale = {s.x, s.y};
            cosine = std::cos(-parentRotation * kDeg2Rad);
            sine = std::sin(-parentRotation * kDeg2Rad);
        }
        // As Transform::setPosition does it, with the parent's pose at hand.
        Vector2 d{p.x - parentPosition.x, p.y - parentPosition.y};
        Vector2 local{d.x * cosine - d.y * sine, d.x * sine + d.y * cosine};
        auto divide = [](float a, float b) { return b != 0 ? a / b : 0.f; };
        t.setLocalPosition({divide(local.x, parentScale.x), divide(local.y, parentScale.y), t.localPosition().z});
        t.setLocalRotation(degrees - parentRotation);
        r->change = r->seenChange = t.ownChangeStamp();
    }
    // Only now: writing a body moves the colliders on its children too.
    for (ColliderRecord* r : offBody_)
        if (r->placed) r->seenChange = r->owner->transform().changeCount();
}

}  // namespace flail::physics
