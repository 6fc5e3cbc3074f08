// The physics world: settings, the sync that brings Box2D in line with the
// components before each step, the step itself, and the write-back of poses
// into the transforms after it. Reports are in PhysicsContacts.cpp.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/physics/internal/PhysicsInternal.h"
#include "platform/data/Project.h"

namespace flail {
namespace physics {
namespace {

// Set by the World constructor and handed out by World::current(). It is null before the first
// world exists and after the registered one is destroyed.
World* g_world = nullptr;

// Transform round trips through parents lose a little precision; a pose that
// differs by less than this from the one written back was not moved by code.
constexpr float kMoveTolerance = 1e-4f;
constexpr float kTurnTolerance = 1e-3f;  // degrees
// Box2D rejects shapes without area.
constexpr float kMinExtent = b2_linearSlop;
// A body moves at most b2_maxTranslation in a step: a fixed solid more than
// twice that thick always has the face it came in through as its nearest way
// out, so the step's own collision pushes it back without a continuous pass.
constexpr float kUnpassableThickness = 2 * b2_maxTranslation + 1;

// Counter-clockwise for positive degrees: (1, 0) turned by 90 gives (0, 1). syncColliders passes
// the negated body rotation to bring a world offset into the body's own frame.
Vector2 rotate(Vector2 v, float degrees) {
    float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The limit itself still counts as near. A NaN on either side makes the comparison false, so
// callers treat it as a change.
bool near(float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance; }
// Compared per axis, not by distance, so a diagonal difference may be about 1.4 times the
// tolerance and still pass.
bool near(Vector2 a, Vector2 b, float tolerance) { return near(a.x, b.x, tolerance) && near(a.y, b.y, tolerance); }

// Also turns NaN into the floor, which Box2D would assert on.
float atLeast(float v, float floor) { return v > floor ? v : floor; }

b2BodyType toB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}

// Counts the ancestors: 0 for a root, 1 for its child. resolveTopology sorts by this so that a
// parent body is written back before the bodies below it.
int depthOf(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
    return depth;
}

}  // namespace

// Runs once from the constructor, after the defaults are in place, so an absent key leaves its
// default. A value of the wrong JSON type throws and ends the reading there: settings read before
// it stay applied and those after it keep their defaults.
void World::readSettings() {
    const nlohmann::json& raw = ProjectSettings::get().raw;
    if (!raw.contains("physics")) return;
    const nlohmann::json& p = raw["physics"];
    try {
        if (p.contains("gravity")) {
            auto g = p["gravity"].get<std::vector<float>>();
            if (g.size() == 2) world_.SetGravity({g[0], g[1]});
            else Log::Warning("project physics: gravity needs two numbers");
        }
        // Continuous collision against walls and floors (on unless turned off,
        // or "asNeeded": see continuousWanted) and sleeping of resting bodies
        // (off unless turned on).
        if (p.contains("continuousPhysics")) {
            const nlohmann::json& c = p["continuousPhysics"];
            if (c.is_boolean()) continuous_ = c.get<bool>() ? Continuous::Always : Continuous::Never;
            else if (c == "asNeeded") continuous_ = Continuous::AsNeeded;
            else Log::Warning("project physics: continuousPhysics is " + c.dump() + ", expected true, false or \"asNeeded\"");
            // With "asNeeded" the flag is switched on here, but step() sets it afresh before each
            // Box2D step from continuousWanted().
            world_.SetContinuousPhysics(continuous_ != Continuous::Never);
        }
        if (p.contains("allowSleeping")) world_.SetAllowSleeping(p["allowSleeping"].get<bool>());
        // Zero or a negative count becomes 1, so the solver gets at least one pass of each kind.
        velocityIterations_ = std::max(1, p.value("velocityIterations", velocityIterations_));
        positionIterations_ = std::max(1, p.value("positionIterations", positionIterations_));
        for (const auto& pair : p.value("ignoreLayerPairs", nlohmann::json::array())) {
            auto names = pair.get<std::vector<std::string>>();
            int a = names.size() == 2 ? LayerMask::NameToLayer(names[0]) : -1;
            int b = names.size() == 2 ? LayerMask::NameToLayer(names[1]) : -1;
            if (a < 0 || b < 0) {
                Log::Warning("project physics: ignoreLayerPairs entry " + pair.dump() + " names no two layers");
                continue;
            }
            // Cleared in both directions because ShouldCollide looks at the mask of the first
            // fixture's layer alone, and either collider may come first. Layers 3 and 5 clear bit
            // 5 in mask 3 and bit 3 in mask 5; the same layer named twice stops collisions within
            // it.
            layerMasks_[size_t(a)] &= ~(1u << b);
            layerMasks_[size_t(b)] &= ~(1u << a);
        }
    } catch (const nlohmann::json::exception& e) {
        Log::Warning(std::string("project physics: ") + e.what());
    }
}

// Decides whether a built fixture may stay. The pose relative to the body gets the looser move and
// turn tolerances because it comes from transform arithmetic, while sizes, offset and scale are
// held to 1e-5. The other side is the shape last built, not the one last looked at, so small
// changes add up until they force a rebuild.
bool ShapeKey::near(const ShapeKey& o) const {
    constexpr float eps = 1e-5f;
    // The physics:: prefix is needed because this member function hides the free near() functions.
    return box == o.box && trigger == o.trigger && physics::near(size, o.size, eps) &&
           physics::near(offset, o.offset, eps) && physics::near(scale, o.scale, eps) &&
           physics::near(relPosition, o.relPosition, kMoveTolerance) && physics::near(radius, o.radius, eps) &&
           physics::near(relAngle, o.relAngle, kTurnTolerance);
}

World::World() : world_(b2Vec2(0, -9.81f)) {
    if (g_world) Log::Error("a second physics world was created; the first one is replaced");
    g_world = this;
    world_.SetContactListener(this);
    world_.SetContactFilter(this);
    world_.SetDestructionListener(this);
    world_.SetAllowSleeping(false);  // fighters must answer forces at once
    // All layers collide by default. This has to come before readSettings(), which clears bits for
    // the ignored pairs.
    layerMasks_.fill(~0u);
    readSettings();
    b2BodyDef ground;
    // A default body definition is static and sits at the origin. It stands in as body A for
    // joints without a connected body, and its empty user data makes massVersionOf() return 0 for
    // it.
    ground_ = world_.CreateBody(&ground);
}

World::~World() {
    // Components can outlive the world, so each one still alive lets go of its record before the
    // records are freed.
    for (auto& r : bodies_)
        if (r->owner) r->owner->record_ = nullptr;
    for (auto& r : colliders_)
        if (r->owner) r->owner->record_ = nullptr;
    for (auto& r : joints_)
        if (r->owner) r->owner->record_ = nullptr;
    // When a newer world has already taken over, the pointer is its own and must stay.
    if (g_world == this) g_world = nullptr;
    // b2World's destructor frees bodies, fixtures and joints without callbacks.
}

World* World::current() { return g_world; }

// Joining twice does nothing. The Box2D body is not made here: the record waits for syncBodies,
// which creates the body once the object is active.
void World::add(Rigidbody2D& rb) {
    if (rb.record_) return;
    BodyRecord* r = bodies_.make();
    r->owner = &rb;
    r->ref = &rb;
    rb.record_ = r;
    topologyDirty_ = true;
}

void World::add(Collider2D& c) {
    if (c.record_) return;
    ColliderRecord* r = colliders_.make();
    r->owner = &c;
    r->ref = &c;
    r->objectRef = &c.gameObject();
    // A collider's own side of a report is the same in each report it hears, so it is filled in
    // once here, and deliverTo leaves it alone.
    r->heard.otherCollider = r->ref;
    r->heard.contacts.reserve(b2_maxManifoldPoints);  // not in the middle of a fight
    c.record_ = r;
    topologyDirty_ = true;
}

void World::add(Joint2D& j) {
    if (j.record_) return;
    JointRecord* r = joints_.make();
    r->owner = &j;
    j.record_ = r;
    topologyDirty_ = true;
}

// Marks the colliders; the actual Refilter happens in the next syncColliders. The mark is needed
// because an otherwise unchanged collider takes the early exit there and its existing contacts
// would keep the old answer.
void World::refilterLayers(int a, int b) {
    for (auto& r : colliders_)
        if (r->owner && (r->layer == a || r->layer == b)) r->refilter = true;
}

void World::refilter(const Collider2D* c) {
    if (c && c->record_) c->record_->refilter = true;
}

// The smaller id goes into the upper half, so (7, 3) and (3, 7) both give 3 << 32 | 7 and one
// entry serves both orders.
uint64_t World::pairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (uint64_t(a) << 32) | b;
}

// Counts the Box2D bodies made for Rigidbody2D components. The ground body and the holders of
// static colliders are not included.
int World::bodyCount() const {
    int n = 0;
    for (auto& r : bodies_) n += r->body != nullptr;
    return n;
}

int World::jointCount() const {
    int n = 0;
    for (auto& r : joints_) n += r->joint != nullptr;
    return n;
}

// Works on the exact bits of position, angle and velocities, in record order. Two runs agree only
// when each float is identical; even 0 and -0 differ. Records whose body has not been made yet are
// left out.
uint64_t World::poseHash() const {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    auto mix = [&h](float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        // Bytes are taken by shifting, lowest first, so the result does not depend on the
        // machine's byte order.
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

// --- the step ----------------------------------------------------------------

void World::step(float dt) {
    // The order matters. removeDead goes first because the later passes use each record's owner
    // without checking it. resolveTopology then settles which body a collider or joint belongs to,
    // syncBodies makes those bodies, and syncColliders hangs fixtures on them.
    removeDead();
    resolveTopology();
    syncBodies();
    syncColliders();
    // Masses wait until all fixtures are in place, so a body that gained or lost several colliders
    // is computed once. They come before the joints because a weld's spring is derived from the
    // masses of both bodies.
    if (massPending_) {
        massPending_ = false;
        for (auto& r : bodies_)
            if (r->massDirty && r->body) applyMass(*r);
    }
    syncJoints();

    // Raised before the Box2D step so that contacts beginning in it carry the new number.
    // collectStays compares against it and skips them, which keeps a contact from reporting enter
    // and stay in the same step.
    ++contactStep_;
    if (continuous_ == Continuous::AsNeeded) world_.SetContinuousPhysics(continuousWanted());
    auto started = std::chrono::steady_clock::now();
    world_.Step(dt, velocityIterations_, positionIterations_);
    box2dSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ++steps_;

    // Transforms are written before the reports go out, so callbacks see the poses of this step.
    // Stays are collected after the step and before delivery, behind the begins and ends already
    // recorded.
    writeBack();
    breakJoints(dt);
    collectStays();
    deliver();
}

// The continuous pass walks every contact once per impact it finds, the
// costliest part of a crowded step. It is needed while a bullet flies, or
// while some fixed solid is thin enough for a fast body to cross in a step;
// walls thicker than that stop bodies without it.
bool World::continuousWanted() {
    // The count was taken by syncBodies in this same step. The search for thin solids below is
    // repeated only when fixturesVersion_ has moved, that is when a fixture was built or dropped
    // or a body changed its type.
    if (bulletsFlying_ > 0) return true;
    if (thinCheckedAt_ != fixturesVersion_) {
        thinCheckedAt_ = fixturesVersion_;
        thinFixed_ = false;
        for (auto& r : colliders_) {
            // Static and kinematic bodies both count as fixed here; sensors stop nothing and are
            // passed over.
            if (!r->fixture || r->fixture->IsSensor() || r->fixture->GetBody()->GetType() == b2_dynamicBody) continue;
            const ShapeKey& k = r->shape;
            // For a box the shorter side counts, for a circle the diameter. A floor of 20 by 0.5
            // has thickness 0.5; with Box2D's default b2_maxTranslation of 2 the bar is 5, so that
            // floor calls for the continuous pass.
            float thickness = k.box ? std::min(std::fabs(k.size.x * k.scale.x), std::fabs(k.size.y * k.scale.y))
                                    : 2 * r->fixture->GetShape()->m_radius;
            if (thickness < kUnpassableThickness) {
                thinFixed_ = true;
                break;
            }
        }
    }
    return thinFixed_;
}

// Frees the records whose components are gone, told by an empty owner. Joints go first, then
// colliders, then bodies, and each list of raw record pointers is purged before the records it
// points to are erased.
void World::removeDead() {
    if (!deadPending_) return;
    deadPending_ = false;
    ++bodiesChanged_;
    // deliverTo remembers by address which record it last filled a report from. A new record may
    // land on a freed one's address, so this counter tells it to drop those memories.
    ++recordsFreed_;
    for (auto& r : joints_)
        if (!r->owner) dropJoint(*r);
    joints_.eraseIf([](JointRecord* r) { return !r->owner; });

    for (auto& r : colliders_) {
        if (r->owner) continue;
        // Exit reports are still recorded here, but sideOf() leaves the ownerless side empty and
        // deliverTo then skips them. That is how a destroyed collider ends its contacts silently.
        dropFixture(*r);
        if (r->staticBody) world_.DestroyBody(r->staticBody);
        r->staticBody = nullptr;
    }
    std::erase_if(offBody_, [](ColliderRecord* r) { return !r->owner; });
    colliders_.eraseIf([](ColliderRecord* r) { return !r->owner; });

    for (auto& dead : bodies_) {
        if (dead->owner) continue;
        // Surviving colliders of a dead body are detached before its record is freed. onBody has
        // to be cleared along with body, because syncColliders reads r.body->active whenever
        // onBody is set.
        for (auto& c : colliders_)
            if (c->body == dead) {
                dropFixture(*c);
                c->body = nullptr;
                c->onBody = false;
            }
        for (auto& j : joints_)
            if (j->body == dead) {
                dropJoint(*j);
                j->body = nullptr;
            }
        // Joints of other objects connected to it go with it (SayGoodbye).
        if (dead->body) world_.DestroyBody(dead->body);
        dead->body = nullptr;
        // Makes resolveTopology, which runs next, look for another body above the detached
        // colliders or leave them static.
        topologyDirty_ = true;
    }
    std::erase_if(writeOrder_, [](BodyRecord* r) { return !r->owner; });
    bodies_.eraseIf([](BodyRecord* r) { return !r->owner; });
}

// Which body each collider and joint belongs to, and the write-back order.
void World::resolveTopology() {
    if (!topologyDirty_) return;
    topologyDirty_ = false;
    ++bodiesChanged_;

    relisten_ = true;
    writeOrder_.clear();
    for (auto& r : bodies_) {
        r->depth = depthOf(r->owner->transform());
        writeOrder_.push_back(r);
    }
    // A parent is always less deep than its children, so it comes first. The stable sort keeps
    // bodies of equal depth in record order, which makes the write-back order repeatable.
    std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                     [](BodyRecord* a, BodyRecord* b) { return a->depth < b->depth; });

    offBody_.clear();
    for (auto& r : colliders_) {
        BodyRecord* nearest = nullptr;
        // Climbs from the collider's own object to the root. A Rigidbody2D that has not joined the
        // world has no record and does not end the search, so a body further up can still be
        // taken.
        for (Transform* t = &r->owner->transform(); t && !nearest; t = t->parent())
            if (Rigidbody2D* rb = t->gameObject().GetComponent<Rigidbody2D>()) nearest = rb->record_;
        if (nearest != r->body) {
            // Dropped while r->body still names the old body, because dropFixture marks that
            // body's mass for recomputing. syncColliders builds the fixture again on the new one.
            dropFixture(*r);
            r->body = nearest;
        }
        r->onBody = nearest && &nearest->owner->gameObject() == &r->owner->gameObject();
        if (!r->onBody) offBody_.push_back(r);
        if (nearest && r->staticBody) {
            world_.DestroyBody(r->staticBody);
            r->staticBody = nullptr;
        }
        // The hierarchy may have changed between collider and body, so the scale and relative pose
        // are read again in the next syncColliders.
        r->placed = false;
    }

    for (auto& r : joints_) {
        // Unlike a collider, a joint looks on its own object alone and not further up. When the
        // body it finds is another one, the old joint goes and the pose is taken anew.
        Rigidbody2D* rb = r->owner->gameObject().GetComponent<Rigidbody2D>();
        BodyRecord* own = rb ? rb->record_ : nullptr;
        if (own != r->body) {
            dropJoint(*r);
            r->body = own;
            r->poseTaken = false;
        }
    }
}

void World::syncBodies() {
    bulletsFlying_ = 0;
    for (auto& up : bodies_) {
        BodyRecord& r = *up;
        Rigidbody2D& rb = *r.owner;
        GameObject& go = rb.gameObject();
        Transform& t = go.transform();
        bool active = go.activeInHierarchy();
        bool enabled = active && rb.simulated && rb.enabled();
        uint64_t change = t.changeCount();
        if (active != r.active) ++bodiesChanged_;
        r.active = active;
        // Both counts are kept so that colliders on the same object can tell, without asking the
        // transform, whether it moved since the last write-back.
        r.changeBefore = r.change;
        r.change = change;

        // A body that is inactive, disabled or not simulated differs in treatment: without an
        // active object it is not made at all, while an active one that is not simulated gets a
        // body that starts out disabled.
        if (!r.body) {
            if (!active) continue;  // made when its object first takes part
            Vector3 p = t.position();
            float rot = t.rotation();
            b2BodyDef def;
            def.type = toB2(rb.bodyType);
            def.position = {p.x, p.y};
            def.angle = rot * kDeg2Rad;
            // Velocities set before the body existed were held in the component and are handed
            // over here.
            def.linearVelocity = toB2(rb.velocity_);
            def.angularVelocity = rb.angularVelocity_;
            def.linearDamping = atLeast(rb.linearDrag, 0);
            def.angularDamping = atLeast(rb.angularDrag, 0);
            def.gravityScale = std::isfinite(rb.gravityScale) ? rb.gravityScale : 1;
            def.bullet = rb.collisionDetection == CollisionDetectionMode2D::Continuous;
            def.allowSleep = false;
            def.enabled = enabled;
            def.userData.pointer = reinterpret_cast<uintptr_t>(&r);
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
        } else if (change != r.seenChange) {
            // Code moved the object (or an ancestor): the body follows, velocities kept.
            r.seenChange = change;
            // The change count can rise without a real move, so the pose is compared too. A shift
            // of 0.00005 is ignored, and for a simulated body the write-back then overwrites it; a
            // shift of 0.01 moves the body.
            Vector3 p = t.position();
            float rot = t.rotation();
            if (!near(Vector2(p), r.seenPosition, kMoveTolerance) || !near(rot, r.seenRotation, kTurnTolerance)) {
                r.body->SetTransform({p.x, p.y}, rot * kDeg2Rad);
                r.seenPosition = p;
                r.seenRotation = rot;
            }
        }

        // Disabling a body makes Box2D drop its contacts, which records their exits through
        // EndContact. Those reports wait in the list and go out after this step.
        if (enabled != r.enabled) {
            r.body->SetEnabled(enabled);
            r.enabled = enabled;
            ++bodiesChanged_;
        }
        if (!r.seenSettings.same(&rb.bodyType) || rb.inertiaOverride_ != r.inertia) applySettings(r);
        bool bullet = r.bullet;
        // Counts dynamic bullets that take part in this step. It reads r.bullet after
        // applySettings so that a switch made since the last step already counts.
        bulletsFlying_ += enabled && bullet && rb.bodyType == RigidbodyType2D::Dynamic;

        // Cleared whether or not the force could be used, so forces on a disabled, kinematic or
        // static body do not pile up and fire when it becomes dynamic. Applying them before the
        // mass is final does no harm, since Box2D divides by the mass during its step.
        if (rb.force_ != Vector2{} || rb.torque_ != 0) {
            if (enabled && rb.bodyType == RigidbodyType2D::Dynamic) {
                r.body->ApplyForceToCenter(toB2(rb.force_), true);
                r.body->ApplyTorque(rb.torque_, true);
            }
            rb.force_ = {};
            rb.torque_ = 0;
        }
    }
}

// The body's settings other than its on/off state, where they differ from what Box2D has.
void World::applySettings(BodyRecord& r) {
    Rigidbody2D& rb = *r.owner;
    if (rb.bodyType != r.type) {
        ++bodiesChanged_;
        r.body->SetType(toB2(rb.bodyType));
        r.type = rb.bodyType;
        // Box2D recomputes its own mass data on a type change, so the configured mass must be
        // applied again. The fixtures version goes up as well because the body may have become a
        // fixed solid or stopped being one.
        r.massDirty = massPending_ = true;
        ++fixturesVersion_;
    }
    if (rb.linearDrag != r.linearDrag) {
        r.body->SetLinearDamping(atLeast(rb.linearDrag, 0));
        // The raw value is remembered, not the clamped one. With a drag of -1 Box2D gets 0 and the
        // record keeps -1, so the next comparison finds no difference.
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

void World::syncColliders() {
    // Which reports objects take changes only with their components.
    uint64_t structure = Engine::exists() ? Engine::current().scene().structureVersion() : listenedAt_ + 1;
    bool relisten = relisten_ || structure != listenedAt_;
    relisten_ = false;
    listenedAt_ = structure;
    // Rebuilt each step as the union over the colliders taking part. collectStays uses it to skip
    // its whole pass when no one hears stays.
    listening_ = 0;
    for (auto& up : colliders_) {
        ColliderRecord& r = *up;
        Collider2D& c = *r.owner;
        GameObject& go = c.gameObject();
        Transform& t = go.transform();
        // Most colliders sit on their body's object, already looked at.
        bool onBody = r.onBody;
        // Asks whether the body's object is active, not whether the body is enabled. A collider on
        // a body that is not simulated therefore keeps its fixture, ready for when the body comes
        // back.
        bool wanted = c.enabled() && (onBody ? r.body->active : go.activeInHierarchy());
        uint64_t change = onBody ? 0 : t.changeCount();

        b2Body* target = nullptr;
        if (r.body) {
            target = r.body->body;
        } else if (wanted) {
            // A collider without a rigid body above it is static, on a holder of its own.
            // Its pose is read only when it is made or its transform changed.
            if (!r.staticBody || change != r.seenChange) {
                Vector3 p = t.position();
                float rot = t.rotation();
                if (!r.staticBody) {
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
            }
            target = r.staticBody;
        }
        // Also while it is off, for when it comes back without components changing.
        if (relisten) refreshListening(r);
        // Losing the fixture ends the contacts with exit reports. A static holder is kept for the
        // collider's return. The target is null when the body above has not been made yet because
        // its object was never active.
        if (!wanted || !target) {
            dropFixture(r);
            continue;
        }

        listening_ |= r.listening;
        bool box = c.shape_ == Collider2D::Shape::Box;
        // On its body's object it moved when the body's transform did, other than by the write-back.
        bool moved = !r.placed || (onBody ? r.body->change != r.body->changeBefore : change != r.seenChange);
        r.seenChange = change;
        // Unmoved, built where it belongs, its fields and layer as applied: nothing to do.
        if (!moved && r.fixture && r.fixtureBody == target && !r.refilter && go.layer() == r.layer &&
            r.seenSettings.same(&c.isTrigger) &&
            (box ? r.seenShape.same(&static_cast<BoxCollider2D&>(c).size)
                 : r.seenShape.same<sizeof(float)>(&static_cast<CircleCollider2D&>(c).radius)))
            continue;
        const ShapeKey& built = r.shape;
        Vector2 size = box ? static_cast<BoxCollider2D&>(c).size : Vector2{};
        float radius = box ? 0.f : static_cast<CircleCollider2D&>(c).radius;
        if (moved || !r.fixture || r.fixtureBody != target || box != built.box ||
            c.isTrigger != built.trigger || c.offset != built.offset || size != built.size || radius != built.radius) {
            // Starts from the built shape so that scale and relative pose carry over when only
            // fields such as size changed, which saves reading the transforms.
            ShapeKey want = built;
            if (moved || !r.fixture) {
                Vector3 scale = t.lossyScale();
                want.scale = {scale.x, scale.y};
                want.relPosition = {};
                want.relAngle = 0;
                if (!onBody && r.body) {
                    const Transform& bt = r.body->owner->transform();
                    float bodyRot = bt.rotation();
                    // The offset in world axes, turned back by the body's rotation. With the body
                    // at (1, 0) turned 90 degrees and the collider at (1, 2), the offset (0, 2)
                    // becomes (2, 0). The body's scale is not divided out, since Box2D bodies have
                    // none.
                    want.relPosition = rotate(Vector2(t.position()) - Vector2(bt.position()), -bodyRot);
                    want.relAngle = t.rotation() - bodyRot;
                }
                r.placed = true;
            }
            want.box = box;
            want.trigger = c.isTrigger;
            want.offset = c.offset;
            want.size = size;
            want.radius = radius;
            // A fixture's shape is baked in for its body, so a real change means a new fixture.
            // Its contacts end with it and begin again in the step if the shapes still touch.
            if (!r.fixture || r.fixtureBody != target || !want.near(built)) {
                dropFixture(r);
                r.shape = want;
                r.layer = go.layer();
                buildFixture(r, target);
                takeSettings(r);
                continue;
            }
        }
        if (go.layer() != r.layer) {
            r.layer = go.layer();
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
        // Makes Box2D ask ShouldCollide again, both for existing contacts and for pairs that were
        // refused before.
        if (r.refilter) r.fixture->Refilter();
        r.refilter = false;
        takeSettings(r);
    }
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
    // The offset is scaled first, then turned: offset (1, 0) with scale (2, 1) and a relative
    // angle of 90 gives (0, 2). A negative scale keeps its sign here, so a mirrored object mirrors
    // its offset too.
    Vector2 offset = rotate({k.offset.x * k.scale.x, k.offset.y * k.scale.y}, k.relAngle);
    b2Vec2 centre = toB2(k.relPosition + offset);
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef def;
    if (k.box) {
        // Box2D takes half extents. A width of 3 at scale -2 gives 3; the sign is dropped because
        // a mirrored box has the same size.
        float hx = atLeast(std::fabs(k.size.x * k.scale.x) / 2, kMinExtent);
        float hy = atLeast(std::fabs(k.size.y * k.scale.y) / 2, kMinExtent);
        box.SetAsBox(hx, hy, centre, k.relAngle * kDeg2Rad);
        def.shape = &box;
    } else {
        // A radius of 0.5 at scale (1, 3) becomes 1.5. The circle stays a circle under uneven
        // scale.
        circle.m_radius = atLeast(std::fabs(k.radius) * std::max(std::fabs(k.scale.x), std::fabs(k.scale.y)), kMinExtent);
        circle.m_p = centre;
        def.shape = &circle;
    }
    // Triggers are zones, not matter: they add no mass.
    def.density = k.trigger ? 0.f : 1.f;
    def.friction = atLeast(c.friction, 0);
    def.restitution = atLeast(c.bounciness, 0);
    def.isSensor = k.trigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&r);
    // Box2D copies the shape and the definition, so the locals above may end with this function.
    r.fixture = body->CreateFixture(&def);
    r.fixtureBody = body;
    r.friction = c.friction;
    r.bounciness = c.bounciness;
    r.refilter = false;
    // The density merely tells solid from trigger. Box2D recomputes its mass data from it when a
    // fixture is added, so applyMass has to put the configured mass back. A collider on a static
    // holder has no record to mark.
    if (r.body) r.body->massDirty = massPending_ = true;
    ++fixturesVersion_;
}

void World::dropFixture(ColliderRecord& r) {
    // Does nothing without a fixture, so callers need not check. With one, call it before r.body
    // is changed: the mark below has to reach the body that loses the fixture.
    if (!r.fixture) return;
    r.fixture->GetBody()->DestroyFixture(r.fixture);  // ends its contacts (exit reports)
    r.fixture = nullptr;
    if (r.body) r.body->massDirty = massPending_ = true;
    ++fixturesVersion_;
}

// The configured mass spread over the colliders by area; the inertia follows
// from it unless it was set.
void World::applyMass(BodyRecord& r) {
    r.massDirty = false;
    Rigidbody2D& rb = *r.owner;
    // Noted before the early return, so a static or kinematic body is not marked again each step.
    // When it becomes dynamic, applySettings marks it anew.
    r.mass = rb.mass;
    r.inertia = rb.inertiaOverride_;
    if (r.body->GetType() != b2_dynamicBody) return;
    float area = 0, areaInertia = 0;  // inertia about the body origin, at density 1
    b2Vec2 centre(0, 0);
    for (b2Fixture* f = r.body->GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        b2MassData m;
        // At density 1 the mass of a shape is its area, so the sums give total area, area-weighted
        // centre and inertia about the body's origin.
        f->GetShape()->ComputeMass(&m, 1);
        area += m.mass;
        centre += m.mass * m.center;
        areaInertia += m.I;
    }
    // Zero, negative and NaN masses all end up as 1e-6, since a dynamic body needs a positive
    // mass.
    float mass = atLeast(rb.mass, 1e-6f);
    float centreInertia;
    if (area > 0) {
        centre *= 1 / area;
        // Shifts the inertia from the origin to the centre of mass, then scales area to mass. A 2
        // by 1 box centred at (3, 0) with mass 4 has area 2 and 18.83 about the origin; minus 2 *
        // 9 leaves 0.83, and times 4 / 2 gives 1.67.
        centreInertia = (areaInertia - area * b2Dot(centre, centre)) * (mass / area);
    } else {
        centreInertia = mass / 6;  // as a unit box
    }
    if (rb.inertiaOverride_ >= 0) centreInertia = rb.inertiaOverride_;
    b2MassData data;
    data.mass = mass;
    data.center = centre;
    // Box2D expects the inertia about the body's origin, so the shift is added back with the real
    // mass.
    data.I = centreInertia + mass * b2Dot(centre, centre);
    // Box2D asserts the inertia about the centre stays positive; none means no turning.
    if (!(centreInertia > 0) || !(data.I - mass * b2Dot(centre, centre) > 0)) data.I = 0;
    r.body->SetMassData(&data);
    // The version tells welds that their spring has to be derived again, and bodiesChanged_ keeps
    // syncJoints from passing over them.
    ++r.massVersion;
    ++bodiesChanged_;
}

void World::syncJoints() {
    breakable_.clear();
    for (auto& up : joints_) {
        JointRecord& r = *up;
        Joint2D& j = *r.owner;
        // The quick way out for a settled joint. bodiesChanged_ stands for everything on the body
        // side: bodies made or removed, switched on or off, changes of type, mass or hierarchy.
        // New code that alters a body in a way joints depend on has to raise it too.
        if (r.joint && r.syncedAt == bodiesChanged_ && j.enabled() && settingsSeen(r)) {
            if (r.breakable) breakable_.push_back(&r);
            continue;
        }
        // Taken once the joint stands as its fields say; buildJoint may write connectedAnchor.
        auto remember = [&] {
            takeSettings(r);
            r.syncedAt = bodiesChanged_;
        };
        // An infinite or NaN break force keeps the joint off the list that breakJoints measures.
        r.breakable = std::isfinite(j.breakForce);

        // A new connection or anchor takes the pose again; a connected body that
        // was destroyed leaves the joint off until another one is connected.
        Rigidbody2D* connected = j.connectedBody.get();
        if (connected) {
            if (connected != r.seenConnectedRef.get()) {
                r.seenConnectedRef = connected;
                r.connectedRecord = nullptr;
                r.poseTaken = false;
            }
            // A body's record stays the same from when it joins the world.
            if (!r.connectedRecord) r.connectedRecord = connected->record_;
            r.orphaned = false;
        } else if (r.seenConnected) {
            // The remembered reference tells two cases apart when the field reads empty. If the
            // old body is still there, code cleared the field and the joint now ties to the world
            // in a fresh pose; if not, the body was destroyed and the joint stays off.
            if (r.seenConnectedRef.get()) r.poseTaken = false;  // code disconnected it
            else r.orphaned = true;
            r.seenConnectedRef = nullptr;
        }
        r.seenConnected = connected != nullptr;
        if (j.anchor != r.seenAnchor || j.autoConfigureConnectedAnchor != r.seenAuto) {
            r.seenAnchor = j.anchor;
            r.seenAuto = j.autoConfigureConnectedAnchor;
            r.poseTaken = false;
        }

        BodyRecord* other = connected ? r.connectedRecord : nullptr;
        // The joint sits on its body's object.
        bool wanted = !r.broken && !r.orphaned && j.enabled() && r.body && r.body->active && r.body->body &&
                      (!connected || (other && other->body && other != r.body));
        if (!wanted) {
            dropJoint(r);
            continue;
        }
        // Body B is the joint's own, so Box2D's angle, B relative to A, is this body's rotation
        // against the connected one.
        b2Body* a = connected ? other->body : ground_;
        b2Body* b = r.body->body;
        // These are values that Box2D takes at creation, so a change means a new joint. Springs
        // and limits can be altered in place and are handled further down.
        if (r.joint && (r.builtA != a || r.builtB != b || !r.poseTaken || j.anchor != r.builtAnchor ||
                        j.enableCollision != r.builtCollide ||
                        (!j.autoConfigureConnectedAnchor && j.connectedAnchor != r.builtConnectedAnchor)))
            dropJoint(r);
        if (r.breakable) breakable_.push_back(&r);
        if (!r.joint) {
            buildJoint(r, a, b);
            remember();
            continue;
        }
        // A weld's stiffness depends on the inertia of both bodies, so a new mass on either side
        // calls for new values even when the fields stand still. A joint to the world compares
        // against 0, which is what massVersionOf() gives for the ground.
        if (j.kind_ == Joint2D::Kind::Fixed) {
            auto& fixed = static_cast<FixedJoint2D&>(j);
            if (fixed.frequency != r.builtFrequency || fixed.dampingRatio != r.builtDamping ||
                r.builtMassA != (other ? other->massVersion : 0u) || r.builtMassB != r.body->massVersion)
                setWeldSpring(r, a, b);
        } else {
            auto& hinge = static_cast<HingeJoint2D&>(j);
            auto* revolute = static_cast<b2RevoluteJoint*>(r.joint);
            if (hinge.useLimits != r.builtUseLimits) {
                revolute->EnableLimit(hinge.useLimits);
                r.builtUseLimits = hinge.useLimits;
            }
            if (hinge.limits.min != r.builtLimits.min || hinge.limits.max != r.builtLimits.max) {
                // The limits may be written in either order: min 30 and max -10 become -10 to 30.
                // Box2D requires the lower one first.
                auto [lower, upper] = std::minmax(hinge.limits.min, hinge.limits.max);
                revolute->SetLimits(lower * kDeg2Rad, upper * kDeg2Rad);
                r.builtLimits = hinge.limits;
            }
        }
        remember();
    }
}

bool World::settingsSeen(const JointRecord& r) {
    const Joint2D& j = *r.owner;
    if (j.kind_ == Joint2D::Kind::Fixed) return r.seenSettings.same<kFixedSettingsSize>(&j.connectedBody);
    return r.seenSettings.same<kHingeSettingsSize>(&j.connectedBody);
}

void World::takeSettings(JointRecord& r) {
    const Joint2D& j = *r.owner;
    if (j.kind_ == Joint2D::Kind::Fixed) r.seenSettings.take<kFixedSettingsSize>(&j.connectedBody);
    else r.seenSettings.take<kHingeSettingsSize>(&j.connectedBody);
}

unsigned World::massVersionOf(b2Body* body) const {
    auto* r = reinterpret_cast<BodyRecord*>(body->GetUserData().pointer);
    return r ? r->massVersion : 0;
}

// Writes into the existing weld, so r.joint must be set. With a frequency of 0 or less both values
// stay 0, which Box2D takes as a rigid weld.
void World::setWeldSpring(JointRecord& r, b2Body* a, b2Body* b) {
    auto& fixed = static_cast<FixedJoint2D&>(*r.owner);
    float stiffness = 0, damping = 0;
    if (fixed.frequency > 0)
        b2AngularStiffness(stiffness, damping, fixed.frequency, atLeast(fixed.dampingRatio, 0), a, b);
    auto* weld = static_cast<b2WeldJoint*>(r.joint);
    weld->SetStiffness(stiffness);
    weld->SetDamping(damping);
    r.builtFrequency = fixed.frequency;
    r.builtDamping = fixed.dampingRatio;
    r.builtMassA = massVersionOf(a);
    r.builtMassB = massVersionOf(b);
}

void World::buildJoint(JointRecord& r, b2Body* a, b2Body* b) {
    Joint2D& j = *r.owner;
    Rigidbody2D* connected = j.connectedBody.get();
    const Transform* connectedT = connected ? &connected->transform() : nullptr;
    Vector2 worldAnchor = j.transform().TransformPoint(j.anchor);
    // With poseTaken still set, a joint that is built again keeps its reference angle and
    // connected anchor and pulls the bodies back to them. Taking the pose writes the computed
    // anchor into the component itself.
    if (!r.poseTaken) {
        if (j.autoConfigureConnectedAnchor)
            j.connectedAnchor = connectedT ? Vector2(connectedT->InverseTransformPoint(worldAnchor)) : worldAnchor;
        r.referenceAngle = b->GetAngle() - a->GetAngle();
        r.poseTaken = true;
    }
    // With automatic configuration off, this point may lie away from worldAnchor; the solver then
    // draws the two together.
    Vector2 worldConnected = connectedT ? Vector2(connectedT->TransformPoint(j.connectedAnchor)) : j.connectedAnchor;

    if (j.kind_ == Joint2D::Kind::Fixed) {
        b2WeldJointDef def;
        def.bodyA = a;
        def.bodyB = b;
        def.localAnchorA = a->GetLocalPoint(toB2(worldConnected));
        def.localAnchorB = b->GetLocalPoint(toB2(worldAnchor));
        def.referenceAngle = r.referenceAngle;
        def.collideConnected = j.enableCollision;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&r);
        r.joint = world_.CreateJoint(&def);
        setWeldSpring(r, a, b);
    } else {
        auto& hinge = static_cast<HingeJoint2D&>(j);
        auto [lower, upper] = std::minmax(hinge.limits.min, hinge.limits.max);
        b2RevoluteJointDef def;
        def.bodyA = a;
        def.bodyB = b;
        def.localAnchorA = a->GetLocalPoint(toB2(worldConnected));
        def.localAnchorB = b->GetLocalPoint(toB2(worldAnchor));
        def.referenceAngle = r.referenceAngle;
        def.enableLimit = hinge.useLimits;
        def.lowerAngle = lower * kDeg2Rad;
        def.upperAngle = upper * kDeg2Rad;
        def.collideConnected = j.enableCollision;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&r);
        r.joint = world_.CreateJoint(&def);
        r.builtUseLimits = hinge.useLimits;
        r.builtLimits = hinge.limits;
    }
    r.builtA = a;
    r.builtB = b;
    r.builtAnchor = j.anchor;
    // Copied after the anchor may have been computed above, so the next comparison sees the value
    // that was really built.
    r.builtConnectedAnchor = j.connectedAnchor;
    r.builtCollide = j.enableCollision;
}

void World::dropJoint(JointRecord& r) {
    if (!r.joint) return;
    world_.DestroyJoint(r.joint);
    // Cleared by hand because Box2D calls SayGoodbye just for joints that go down with a body, not
    // for an explicit DestroyJoint.
    r.joint = nullptr;
}

// --- after the step ----------------------------------------------------------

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
        if (!r->enabled || r->type == RigidbodyType2D::Static) {
            r->change = r->seenChange = r->owner->transform().changeCount();
            continue;
        }
        b2Vec2 p = r->body->GetPosition();
        float degrees = r->body->GetAngle() * kRad2Deg;
        Transform& t = r->owner->transform();
        // What is written now is what syncBodies compares against next time, so the write-back is
        // not mistaken for a move made by code.
        r->seenPosition = {p.x, p.y};
        r->seenRotation = degrees;
        const Transform* up = t.parent();
        if (!up) {
            // Physics knows nothing of depth, so the object's own z is kept.
            t.setLocalPosition({p.x, p.y, t.localPosition().z});
            t.setLocalRotation(degrees);
            r->change = r->seenChange = t.changeCount();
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
        // Undoes the parent's rotation; the scale follows below. With the parent at (1, 0), turned
        // 90 degrees and scaled by 2, a body at (1, 4) has d = (0, 4), which turns into (4, 0) and
        // ends as local (2, 0).
        Vector2 local{d.x * cosine - d.y * sine, d.x * sine + d.y * cosine};
        // A parent squashed to scale 0 has no inverse; the local coordinate becomes 0 instead of
        // infinity.
        auto divide = [](float a, float b) { return b != 0 ? a / b : 0.f; };
        t.setLocalPosition({divide(local.x, parentScale.x), divide(local.y, parentScale.y), t.localPosition().z});
        t.setLocalRotation(degrees - parentRotation);
        r->change = r->seenChange = t.changeCount();
    }
    // Only now: writing a body moves the colliders on its children too.
    for (ColliderRecord* r : offBody_)
        if (r->placed) r->seenChange = r->owner->transform().changeCount();
}

void World::breakJoints(float dt) {
    // Box2D holds impulses, and this factor turns them into forces: a dt of 0.02 gives 50.
    stepsPerSecond_ = 1 / dt;
    for (JointRecord* r : breakable_) {
        if (!r->joint) continue;
        if (r->joint->GetReactionForce(stepsPerSecond_).Length() > r->owner->breakForce) {
            dropJoint(*r);
            // Keeps syncJoints from building the joint again for as long as the component is still
            // there after Destroy.
            r->broken = true;
            Destroy(r->owner);
        }
    }
}

// Called by Box2D when DestroyBody takes a joint with it. Without this the record would keep a
// pointer to freed memory and dropJoint would destroy it a second time.
void World::SayGoodbye(b2Joint* joint) {
    if (auto* r = reinterpret_cast<JointRecord*>(joint->GetUserData().pointer)) r->joint = nullptr;
}

void World::SayGoodbye(b2Fixture* fixture) {
    if (auto* r = reinterpret_cast<ColliderRecord*>(fixture->GetUserData().pointer)) r->fixture = nullptr;
    // A fixture that goes down with its body does not pass through dropFixture, so the thin-solid
    // check is told here.
    ++fixturesVersion_;
}

}  // namespace physics

// --- the subsystem -------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : world_(std::make_unique<physics::World>()) {
    // Components woken before the world existed join it now.
    if (!Engine::exists()) return;
    // Matches on the base classes, so box and circle colliders and both joint types are found. A
    // component that has already joined is ignored by add().
    Engine::current().scene().forEachLiveComponent([this](Component& c) {
        if (auto* rb = dynamic_cast<Rigidbody2D*>(&c)) world_->add(*rb);
        else if (auto* col = dynamic_cast<Collider2D*>(&c)) world_->add(*col);
        else if (auto* j = dynamic_cast<Joint2D*>(&c)) world_->add(*j);
    });
}

// Defined here because physics::World is a complete type at this point, which unique_ptr needs in
// order to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::physicsStep(float dt) { world_->step(dt); }
int PhysicsWorld::bodyCount() const { return world_->bodyCount(); }
int PhysicsWorld::jointCount() const { return world_->jointCount(); }
long long PhysicsWorld::steps() const { return world_->steps(); }
// Wall-clock time spent inside Box2D's own step, summed over all steps; the syncs, write-back and
// delivery are not part of it.
double PhysicsWorld::box2dSeconds() const { return world_->box2dSeconds(); }
uint64_t PhysicsWorld::poseHash() const { return world_->poseHash(); }

}  // namespace flail
