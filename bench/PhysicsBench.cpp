// The physics layer against raw Box2D: the same 12-body ragdolls (boxes
// welded with springs, hinged lower legs, as the fighters are built) pushed
// about on a floor, stepped once through PhysicsWorld and once through a bare
// b2World. BM_RagdollOverhead steps both in turn (they run the very same
// simulation: same_poses=1) and reports the time per step of each and the
// ratio. Arguments: ragdolls, and 1 when every part also carries a component
// that takes the contact reports, as the fighters' parts do.
// BM_ArmedRagdollOverhead does the same with weapons and bullets in play:
// every ragdoll holds a weapon welded to its right hand, and a bullet flies
// through the row at torso height, fired again from the left once it leaves.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"

using namespace flail;

namespace {

constexpr float kStep = 0.02f;

struct PartSpec {
    const char* name;
    Vector2 position, size;
    int parent;       // index of the part it is joined to; -1: none
    Vector2 anchor;   // in the part's own space
    bool hinge;
    float frequency;  // welds only
};

// A stick figure standing on y = 0.
const PartSpec kParts[] = {
    {"Head", {0, 4.2f}, {0.6f, 0.6f}, 1, {0, -0.3f}, false, 0},
    {"Neck", {0, 3.7f}, {0.25f, 0.4f}, 2, {0, -0.2f}, false, 18},
    {"TorsoTop", {0, 3.0f}, {0.5f, 1.0f}, 3, {0, -0.5f}, false, 9},
    {"TorsoBottom", {0, 2.1f}, {0.5f, 0.8f}, -1, {}, false, 0},
    {"ArmLeft", {-0.5f, 3.1f}, {0.25f, 0.8f}, 2, {0, 0.4f}, false, 4},
    {"ArmRight", {0.5f, 3.1f}, {0.25f, 0.8f}, 2, {0, 0.4f}, false, 4},
    {"HandLeft", {-0.5f, 2.3f}, {0.25f, 0.8f}, 4, {0, 0.4f}, false, 9},
    {"HandRight", {0.5f, 2.3f}, {0.25f, 0.8f}, 5, {0, 0.4f}, false, 9},
    {"LegLeft", {-0.2f, 1.3f}, {0.3f, 0.9f}, 3, {0, 0.45f}, false, 8},
    {"LegRight", {0.2f, 1.3f}, {0.3f, 0.9f}, 3, {0, 0.45f}, false, 8},
    {"ShinLeft", {-0.2f, 0.45f}, {0.3f, 0.9f}, 8, {0, 0.45f}, true, 0},
    {"ShinRight", {0.2f, 0.45f}, {0.3f, 0.9f}, 9, {0, 0.45f}, true, 0},
};
constexpr int kPartCount = int(std::size(kParts));
constexpr float kSpacing = 2.5f;
constexpr int kHandRight = 7;

// The weapon hangs from the right hand's end; the bullet starts left of the row.
const Vector2 kWeaponSize{0.3f, 1.6f}, kWeaponCentre{0.5f, 1.1f}, kWeaponAnchor{0, 0.8f};
constexpr float kWeaponMass = 0.3f, kWeaponInertia = 0.1f, kWeaponFrequency = 16;
const Vector2 kBulletSize{0.45f, 0.16f}, kBulletStart{-5, 2.8f};
constexpr float kBulletMass = 0.05f, kBulletInertia = 0.001f, kBulletSpeed = 40;
float bulletEnd(int ragdolls) { return ragdolls * kSpacing + 5; }

// The pushes both worlds get: one part per ragdoll each step, in a fixed pattern.
Vector2 pushFor(long step, int ragdoll, int& part) {
    part = int((step * 7 + ragdoll * 5) % kPartCount);
    float s = float((step + ragdoll) % 9) - 4;
    return {s * 60, 150};
}

// Made in the order, and with the arithmetic, the layer uses, so that both
// worlds run bit for bit the same simulation and only the layer's own work differs.
class RawWorld {
public:
    explicit RawWorld(int ragdolls, bool armed = false) : world_({0, -30}), end_(bulletEnd(ragdolls)) {
        world_.SetAllowSleeping(false);
        b2BodyDef groundDef;
        world_.CreateBody(&groundDef);  // the layer's anchor for joints to the world
        // In the order the layer makes them: each ragdoll's parts, then its weapon and bullet.
        std::vector<b2Body*> all;
        std::vector<std::pair<b2Body*, Vector2>> shapes;
        auto body = [&](Vector2 at, Vector2 size, float gravity, bool bullet) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = {at.x, at.y};
            def.allowSleep = false;
            def.angularDamping = 0.05f;
            def.gravityScale = gravity;
            def.bullet = bullet;
            b2Body* b = world_.CreateBody(&def);
            shapes.emplace_back(b, size);
            return b;
        };
        for (int r = 0; r < ragdolls; ++r) {
            for (const PartSpec& p : kParts)
                all.push_back(body({r * kSpacing + p.position.x, p.position.y}, p.size, 1, false));
            if (!armed) continue;
            weapons_.push_back(body({r * kSpacing + kWeaponCentre.x, kWeaponCentre.y}, kWeaponSize, 1, true));
            bullets_.push_back(body({kBulletStart.x, kBulletStart.y + r * 0.05f}, kBulletSize, 0, true));
        }
        b2BodyDef floorDef;
        floorDef.position = {0, -0.5f};
        b2Body* floor = world_.CreateBody(&floorDef);
        addBox(floor, {400, 1});
        for (auto& [b, size] : shapes) addBox(b, size);
        for (b2Body* b : all) setMass(b);
        for (b2Body* b : weapons_) setMass(b, kWeaponMass, kWeaponInertia);
        for (b2Body* b : bullets_) setMass(b, kBulletMass, kBulletInertia);
        for (b2Body* b : bullets_) b->SetLinearVelocity({kBulletSpeed, 0});
        for (int r = 0; r < ragdolls; ++r) {
            b2Body** parts = &all[size_t(r * kPartCount)];
            for (int i = 0; i < kPartCount; ++i) {
                const PartSpec& p = kParts[i];
                if (p.parent < 0) continue;
                b2Body* self = parts[i];
                b2Body* other = parts[p.parent];
                b2Vec2 anchor = self->GetPosition() + b2Vec2(p.anchor.x, p.anchor.y);
                b2Vec2 connected = other->GetPosition() + (anchor - other->GetPosition());
                if (p.hinge) {
                    b2RevoluteJointDef j;
                    j.bodyA = other;
                    j.bodyB = self;
                    j.localAnchorA = other->GetLocalPoint(connected);
                    j.localAnchorB = self->GetLocalPoint(anchor);
                    j.enableLimit = true;
                    j.lowerAngle = -10 * kDeg2Rad;
                    j.upperAngle = 43 * kDeg2Rad;
                    world_.CreateJoint(&j);
                } else {
                    weld(other, self, anchor, p.frequency, 1);
                }
            }
            if (armed) {
                b2Body* w = weapons_[size_t(r)];
                weld(parts[kHandRight], w, w->GetPosition() + b2Vec2(kWeaponAnchor.x, kWeaponAnchor.y),
                     kWeaponFrequency, 0);
            }
        }
        for (int r = 0; r < ragdolls; ++r) bodies_.emplace_back(all.begin() + r * kPartCount, all.begin() + (r + 1) * kPartCount);
    }

    void step() {
        for (int r = 0; r < int(bodies_.size()); ++r) {
            int part;
            Vector2 f = pushFor(steps_, r, part);
            bodies_[size_t(r)][size_t(part)]->ApplyForceToCenter({f.x, f.y}, true);
        }
        for (b2Body* b : bullets_) {
            // As the layer moves a body: through the object's rotation in degrees.
            float degrees = b->GetAngle() * kRad2Deg;
            if (b->GetPosition().x > end_) b->SetTransform({kBulletStart.x, kBulletStart.y}, degrees * kDeg2Rad);
            b->SetLinearVelocity({kBulletSpeed, 0});
        }
        world_.Step(kStep, 8, 3);
        ++steps_;
    }

    b2Vec2 firstPosition() const { return bodies_.front().front()->GetPosition(); }

private:
    static void addBox(b2Body* body, Vector2 size) {
        b2PolygonShape box;
        box.SetAsBox(size.x / 2, size.y / 2, {0, 0}, 0);
        b2FixtureDef f;
        f.shape = &box;
        f.density = 1;
        f.friction = 0.4f;
        body->CreateFixture(&f);
    }
    // Mass 1 and inertia 0.31 about the centre, as the fighters' parts have.
    static void setMass(b2Body* body, float mass = 1, float inertia = 0.31f) {
        b2MassData m;
        body->GetFixtureList()->GetShape()->ComputeMass(&m, 1);
        b2Vec2 centre = m.mass * m.center;
        centre *= 1 / m.mass;
        b2MassData data{mass, centre, inertia + mass * b2Dot(centre, centre)};
        body->SetMassData(&data);
    }
    void weld(b2Body* other, b2Body* self, b2Vec2 anchor, float frequency, float damping) {
        b2Vec2 connected = other->GetPosition() + (anchor - other->GetPosition());
        b2WeldJointDef j;
        j.bodyA = other;
        j.bodyB = self;
        j.localAnchorA = other->GetLocalPoint(connected);
        j.localAnchorB = self->GetLocalPoint(anchor);
        if (frequency > 0) b2AngularStiffness(j.stiffness, j.damping, frequency, damping, other, self);
        world_.CreateJoint(&j);
    }

    b2World world_;
    float end_;
    std::vector<std::vector<b2Body*>> bodies_;
    std::vector<b2Body*> weapons_, bullets_;
    long steps_ = 0;
};

// Stands for the game's body-part components: it takes every report.
class Listener : public Component {
public:
    static inline long reports = 0;
    int heard = 0;
    void OnCollisionEnter2D(Collision2D& c) override { heard += c.contactCount(), ++reports; }
    void OnCollisionStay2D(Collision2D& c) override { heard += c.contactCount(), ++reports; }
};

class LayerWorld {
public:
    LayerWorld(int ragdolls, bool listeners, bool armed = false) : end_(bulletEnd(ragdolls)) {
        EngineOptions options;
        options.frameTime = kStep;
        engine_ = std::make_unique<Engine>(options);
        physics_ = engine_->addSubsystem(std::make_unique<PhysicsWorld>());
        Physics2D::setGravity({0, -30});
        Scene& scene = engine_->scene();
        GameObject* floor = scene.CreateObject("Floor");
        floor->transform().setPosition({0, -0.5f});
        floor->AddComponent<BoxCollider2D>()->size = {400, 1};
        for (int r = 0; r < ragdolls; ++r) {
            GameObject* root = scene.CreateObject("Fighter");
            root->transform().setPosition({r * kSpacing, 0});
            std::vector<Rigidbody2D*> parts;
            for (const PartSpec& p : kParts) {
                GameObject* o = scene.CreateObject(p.name, &root->transform());
                o->transform().setLocalPosition(p.position);
                auto* rb = o->AddComponent<Rigidbody2D>();
                rb->setInertia(0.31f);
                o->AddComponent<BoxCollider2D>()->size = p.size;
                if (listeners) o->AddComponent<Listener>();
                parts.push_back(rb);
            }
            for (int i = 0; i < kPartCount; ++i) {
                const PartSpec& p = kParts[i];
                if (p.parent < 0) continue;
                GameObject& self = parts[size_t(i)]->gameObject();
                if (p.hinge) {
                    auto* j = self.AddComponent<HingeJoint2D>();
                    j->anchor = p.anchor;
                    j->connectedBody = parts[size_t(p.parent)];
                    j->useLimits = true;
                    j->limits = {-10, 43};
                } else {
                    auto* j = self.AddComponent<FixedJoint2D>();
                    j->anchor = p.anchor;
                    j->connectedBody = parts[size_t(p.parent)];
                    j->frequency = p.frequency;
                    j->dampingRatio = 1;
                }
            }
            if (armed) arm(scene, *root, *parts[kHandRight], r, listeners);
            bodies_.push_back(std::move(parts));
        }
    }

    void arm(Scene& scene, GameObject& root, Rigidbody2D& hand, int r, bool listeners) {
        GameObject* w = scene.CreateObject("Weapon", &root.transform());
        w->transform().setLocalPosition(kWeaponCentre);
        auto* wb = w->AddComponent<Rigidbody2D>();
        wb->mass = kWeaponMass;
        wb->setInertia(kWeaponInertia);
        wb->collisionDetection = CollisionDetectionMode2D::Continuous;
        w->AddComponent<BoxCollider2D>()->size = kWeaponSize;
        if (listeners) w->AddComponent<Listener>();
        auto* j = w->AddComponent<FixedJoint2D>();
        j->anchor = kWeaponAnchor;
        j->connectedBody = &hand;
        j->frequency = kWeaponFrequency;
        GameObject* b = scene.CreateObject("Bullet");
        b->transform().setPosition({kBulletStart.x, kBulletStart.y + r * 0.05f});
        auto* bb = b->AddComponent<Rigidbody2D>();
        bb->mass = kBulletMass;
        bb->setInertia(kBulletInertia);
        bb->gravityScale = 0;
        bb->collisionDetection = CollisionDetectionMode2D::Continuous;
        bb->setVelocity({kBulletSpeed, 0});
        b->AddComponent<BoxCollider2D>()->size = kBulletSize;
        if (listeners) b->AddComponent<Listener>();
        bullets_.push_back(bb);
    }

    void step() {
        for (int r = 0; r < int(bodies_.size()); ++r) {
            int part;
            Vector2 f = pushFor(steps_, r, part);
            bodies_[size_t(r)][size_t(part)]->AddForce(f);
        }
        for (Rigidbody2D* b : bullets_) {
            if (b->position().x > end_) b->setPosition(kBulletStart);
            b->setVelocity({kBulletSpeed, 0});
        }
        physics_->physicsStep(kStep);
        ++steps_;
    }

    Vector2 firstPosition() const { return bodies_.front().front()->position(); }
    double box2dSeconds() const { return physics_->box2dSeconds(); }

private:
    std::unique_ptr<Engine> engine_;
    PhysicsWorld* physics_ = nullptr;
    float end_;
    std::vector<std::vector<Rigidbody2D*>> bodies_;
    std::vector<Rigidbody2D*> bullets_;
    long steps_ = 0;
};

void BM_RagdollStepRaw(benchmark::State& state) {
    RawWorld raw(int(state.range(0)));
    for (auto _ : state) raw.step();
    state.counters["bodies"] = double(state.range(0) * kPartCount);
}
BENCHMARK(BM_RagdollStepRaw)->Arg(2)->Arg(20);

void BM_RagdollStepLayer(benchmark::State& state) {
    LayerWorld layer(int(state.range(0)), state.range(1) != 0);
    Listener::reports = 0;
    long steps = 0;
    for (auto _ : state) layer.step(), ++steps;
    state.counters["bodies"] = double(state.range(0) * kPartCount);
    state.counters["reports_per_step"] = double(Listener::reports) / double(steps);
}
BENCHMARK(BM_RagdollStepLayer)->Args({2, 0})->Args({20, 0})->Args({2, 1})->Args({20, 1});

// Both side by side, stepped in turn so they go through the same phases
// (falling, piling up, lying pushed about); reports the time per step of
// each and the layer's overhead.
void overhead(benchmark::State& state, bool armed) {
    RawWorld raw(int(state.range(0)), armed);
    LayerWorld layer(int(state.range(0)), state.range(1) != 0, armed);
    using Clock = std::chrono::steady_clock;
    Clock::duration rawTime{}, layerTime{};
    long n = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        raw.step();
        auto t1 = Clock::now();
        layer.step();
        auto t2 = Clock::now();
        rawTime += t1 - t0;
        layerTime += t2 - t1;
        ++n;
    }
    double rawUs = std::chrono::duration<double, std::micro>(rawTime).count() / double(n);
    double layerUs = std::chrono::duration<double, std::micro>(layerTime).count() / double(n);
    state.counters["raw_us"] = rawUs;
    state.counters["layer_us"] = layerUs;
    state.counters["ratio"] = layerUs / rawUs;
    state.counters["overhead_pct"] = (layerUs / rawUs - 1) * 100;
    // The layer's own Box2D step, contact callbacks included: what the layer's world costs Box2D.
    state.counters["layer_box2d_us"] = layer.box2dSeconds() * 1e6 / double(n);
    b2Vec2 a = raw.firstPosition();
    Vector2 b = layer.firstPosition();
    state.counters["same_poses"] = a.x == b.x && a.y == b.y;  // 1: both ran the very same simulation
}

void BM_RagdollOverhead(benchmark::State& state) { overhead(state, false); }
BENCHMARK(BM_RagdollOverhead)->Args({2, 0})->Args({20, 0})->Args({2, 1})->Args({20, 1});

void BM_ArmedRagdollOverhead(benchmark::State& state) { overhead(state, true); }
BENCHMARK(BM_ArmedRagdollOverhead)->Args({20, 1});

}  // namespace
