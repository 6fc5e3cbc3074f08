// The physics world: its settings, the step and its order, the removal of
// what is gone and which body each collider and joint belongs to. Bodies,
// colliders, joints and contacts each have their own file (PhysicsBodies.cpp,
// PhysicsColliders.cpp, PhysicsJoints.cpp, PhysicsContacts.cpp).
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/internal/PhysicsInternal.h"
#include "platform/data/Project.h"

namespace flail {
namespace physics {
namespace {

// Set by the World constructor and handed out by World::current(). It is null before the first
// world exists and after the registered one is destroyed.
World* g_world = nullptr;

// A body moves at most b2_maxTranslation in a step: a fixed solid more than
// twice that thick always has the face it came in through as its nearest way
// out, so the step's own collision pushes it back without a continuous pass.
constexpr float kUnpassableThickness = 2 * b2_maxTranslation + 1;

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

std::string objectPath(const GameObject& o) {
    std::string path;
    for (const Transform* t = &o.transform(); t; t = t->parent()) path = "/" + t->gameObject().name + path;
    return path;
}

// The smaller id goes into the upper half, so (7, 3) and (3, 7) both give 3 << 32 | 7 and one
// entry serves both orders.
uint64_t World::pairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (uint64_t(a) << 32) | b;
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
