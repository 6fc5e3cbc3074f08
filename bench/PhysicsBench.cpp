// The physics layer against raw Box2D: the same 12-body ragdolls (boxes
// welded with springs, hinged lower legs, as the fighters are built) pushed
// about on a floor, stepped once through PhysicsWorld and once through a bare
// b2World. BM_RagdollOverhead steps both in turn (they run the very same
// simulation: same_poses=1) and reports the time per step of each and the
// ratio. Arguments: ragdolls, and 1 when every part also carries a component
// that takes the contact reports, as the fighters' parts do.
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
    explicit RawWorld(int ragdolls) : world_({0, -30}) {
        world_.SetAllowSleeping(false);
        b2BodyDef groundDef;
        world_.CreateBody(&groundDef);  // the layer's anchor for joints to the world
        std::vector<b2Body*> all;
        for (int r = 0; r < ragdolls; ++r)
            for (const PartSpec& p : kParts) {
                b2BodyDef def;
                def.type = b2_dynamicBody;
                def.position = {r * kSpacing + p.position.x, p.position.y};
                def.allowSleep = false;
                def.angularDamping = 0.05f;
                all.push_back(world_.CreateBody(&def));
            }
        b2BodyDef floorDef;
        floorDef.position = {0, -0.5f};
        b2Body* floor = world_.CreateBody(&floorDef);
        addBox(floor, {400, 1});
        for (size_t i = 0; i < all.size(); ++i) addBox(all[i], kParts[i % kPartCount].size);
        for (b2Body* b : all) setMass(b);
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
                    b2WeldJointDef j;
                    j.bodyA = other;
                    j.bodyB = self;
                    j.localAnchorA = other->GetLocalPoint(connected);
                    j.localAnchorB = self->GetLocalPoint(anchor);
                    if (p.frequency > 0) b2AngularStiffness(j.stiffness, j.damping, p.frequency, 1, other, self);
                    world_.CreateJoint(&j);
                }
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
    static void setMass(b2Body* body) {
        b2MassData m;
        body->GetFixtureList()->GetShape()->ComputeMass(&m, 1);
        b2Vec2 centre = m.mass * m.center;
        centre *= 1 / m.mass;
        b2MassData data{1, centre, 0.31f + b2Dot(centre, centre)};
        body->SetMassData(&data);
    }

    b2World world_;
    std::vector<std::vector<b2Body*>> bodies_;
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
    LayerWorld(int ragdolls, bool listeners) {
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
            bodies_.push_back(std::move(parts));
        }
    }

    void step() {
        for (int r = 0; r < int(bodies_.size()); ++r) {
            int part;
            Vector2 f = pushFor(steps_, r, part);
            bodies_[size_t(r)][size_t(part)]->AddForce(f);
        }
        physics_->physicsStep(kStep);
        ++steps_;
    }

    Vector2 firstPosition() const { return bodies_.front().front()->position(); }

private:
    std::unique_ptr<Engine> engine_;
    PhysicsWorld* physics_ = nullptr;
    std::vector<std::vector<Rigidbody2D*>> bodies_;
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
void BM_RagdollOverhead(benchmark::State& state) {
    RawWorld raw(int(state.range(0)));
    LayerWorld layer(int(state.range(0)), state.range(1) != 0);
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
    b2Vec2 a = raw.firstPosition();
    Vector2 b = layer.firstPosition();
    state.counters["same_poses"] = a.x == b.x && a.y == b.y;  // 1: both ran the very same simulation
}
BENCHMARK(BM_RagdollOverhead)->Args({2, 0})->Args({20, 0})->Args({2, 1})->Args({20, 1});

}  // namespace
