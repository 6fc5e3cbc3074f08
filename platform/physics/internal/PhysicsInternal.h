#pragma once
// Inside the physics layer: the Box2D world and the records that tie each
// physics component to its Box2D body, fixture or joint. Only the physics
// sources include this.
//
// Box2D aborts when bodies, fixtures or joints change during a step, so the
// world never lets game code run inside one. Components only hold settings;
// before each step the world brings Box2D in line with them (syncBodies,
// syncColliders, syncJoints), and the reports gathered during the step are
// delivered after it.
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <unordered_set>
#include <vector>

#include "platform/physics/Physics2D.h"

namespace flail::physics {

// The six reports, in the order of their hook bits (kHookCollisionEnter on).
enum ReportKind { CollisionEnter, CollisionStay, CollisionExit, TriggerEnter, TriggerStay, TriggerExit, kReportKinds };
constexpr uint8_t kAllReports = (1u << kReportKinds) - 1;

// Which reports an object's components take (their type overrides that
// callback); re-checked when its component count changes.
struct ListenerCache {
    size_t key = ~size_t(0);  // component count and last component, as last checked
    uint8_t kinds = 0;        // bit k: some component takes ReportKind k
    // Per kind, bit i: component i takes it (all past 63 may).
    std::array<uint64_t, kReportKinds> which{};
};

// A run of a component's fields, compared and kept byte for byte: one compare
// tells whether any of them changed since they were applied. Padding is
// taken too; it can only make a compare fail, which is safe.
template <size_t N>
struct FieldBytes {
    std::array<std::byte, N> bytes{};
    bool taken = false;

    // The first M bytes at `at` are the ones taken.
    template <size_t M = N>
    bool same(const void* at) const {
        static_assert(M <= N);
        auto* p = static_cast<const std::byte*>(at);
        uint64_t diff = !taken;
        size_t i = 0;
        for (; i + 8 <= M; i += 8) diff |= word<uint64_t>(p + i) ^ word<uint64_t>(bytes.data() + i);
        for (; i + 4 <= M; i += 4) diff |= word<uint32_t>(p + i) ^ word<uint32_t>(bytes.data() + i);
        for (; i < M; ++i) diff |= uint64_t(p[i] ^ bytes[i]);
        return diff == 0;
    }
    template <size_t M = N>
    void take(const void* at) {
        static_assert(M <= N);
        std::memcpy(bytes.data(), at, M);
        taken = true;
    }

private:
    template <class W>
    static W word(const std::byte* p) {
        W w;
        std::memcpy(&w, p, sizeof w);
        return w;
    }
};

// Where the compared runs lie. offsetof is only conditionally supported on
// classes with virtual functions; g++ places plain members all the same.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
// A body: bodyType to collisionDetection, what syncBodies applies.
constexpr size_t kBodySettingsAt = offsetof(Rigidbody2D, bodyType);
constexpr size_t kBodySettingsSize =
    offsetof(Rigidbody2D, collisionDetection) + sizeof(CollisionDetectionMode2D) - kBodySettingsAt;
// A joint: connectedBody to the end of the object, so that a field added
// later is covered without being named here.
constexpr size_t kFixedSettingsAt = offsetof(FixedJoint2D, connectedBody);
constexpr size_t kFixedSettingsSize = sizeof(FixedJoint2D) - kFixedSettingsAt;
constexpr size_t kHingeSettingsAt = offsetof(HingeJoint2D, connectedBody);
constexpr size_t kHingeSettingsSize = sizeof(HingeJoint2D) - kHingeSettingsAt;
// A collider: isTrigger to bounciness, and its shape's size or radius.
constexpr size_t kColliderSettingsAt = offsetof(Collider2D, isTrigger);
constexpr size_t kColliderSettingsSize = offsetof(Collider2D, bounciness) + sizeof(float) - kColliderSettingsAt;
#pragma GCC diagnostic pop

// What an object answered about its activity, kept while no object's can
// have changed: until GameObject::hierarchyVersion() moves on.
struct HierarchyAnswer {
    bool value = false;
    uint64_t at = ~uint64_t(0);

    template <class Ask>
    bool get(Ask&& ask) {
        uint64_t version = GameObject::hierarchyVersion();
        if (at != version) {
            at = version;
            value = ask();
        }
        return value;
    }
};

struct BodyRecord {
    Rigidbody2D* owner = nullptr;  // null once the component is gone
    b2Body* body = nullptr;
    int depth = 0;                 // ancestors of the object: parents are written back first
    // As last applied to Box2D.
    RigidbodyType2D type = RigidbodyType2D::Dynamic;
    bool enabled = true, bullet = false;
    bool active = false;           // its object, as found at this sync
    HierarchyAnswer activeSeen;    // the same, as last asked of the object
    HierarchyAnswer receiving;     // whether its object takes reports
    uint64_t change = 0;           // its transform's change count, as found at this sync
    uint64_t changeBefore = 0;     // the same after the last step's write-back
    float mass = 1, linearDrag = 0, angularDrag = 0, gravityScale = 1, inertia = -1;
    bool massDirty = true;
    unsigned massVersion = 0;
    bool refused = false;          // not made, with an error said once
    bool lost = false;             // turned to NaN by the solver: out of the world for good
    // The component's settings from bodyType to collisionDetection as last
    // applied, byte for byte: equal, there is nothing to apply.
    FieldBytes<kBodySettingsSize> seenSettings;
    // The object's pose as last seen, to tell when code moved it.
    uint64_t seenChange = ~uint64_t(0);
    Vector2 seenPosition;
    float seenRotation = 0;
    // For the reports only.
    ListenerCache listeners;
    Ref<Rigidbody2D> ref;          // to the owner, made once
};

// A collider's shape as placed on its body.
struct ShapeKey {
    bool box = true, trigger = false;
    Vector2 size, offset, scale{1, 1}, relPosition;
    float radius = 0, relAngle = 0;  // relAngle in degrees
    bool near(const ShapeKey& o) const;
};

struct ColliderRecord {
    Collider2D* owner = nullptr;
    BodyRecord* body = nullptr;     // the rigid body it is part of; null: static
    bool onBody = false;            // sits on its body's own object
    b2Body* staticBody = nullptr;   // its own holder when static
    b2Fixture* fixture = nullptr;
    b2Body* fixtureBody = nullptr;  // the body the fixture was built on
    ShapeKey shape;                 // as built
    bool placed = false;            // relPosition/relAngle/scale are current
    int layer = 0;
    float friction = 0, bounciness = 0;
    bool refilter = false;
    bool refused = false;           // left out of the world with an error, said once
    uint8_t listening = 0;          // ReportKind bits its object or its body's takes
    HierarchyAnswer active;         // off its body's object: whether its object is active
    HierarchyAnswer receiving;      // whether its object takes reports
    // The component's fields as last applied: while they, its place and its
    // layer hold, there is nothing to do.
    FieldBytes<kColliderSettingsSize> seenSettings;
    FieldBytes<sizeof(Vector2)> seenShape;  // a box's size, or a circle's radius in the first half
    // Off its body's object (or static): its own transform's change count, as
    // last seen, and the static holder's pose.
    uint64_t seenChange = ~uint64_t(0);
    Vector2 seenPosition;
    float seenRotation = 0;
    // For the reports only.
    ListenerCache listeners;
    Ref<Collider2D> ref;            // to the owner and its object, made once
    Ref<GameObject> objectRef;
    // What this side was last told, reused: copying a Ref touches its target's
    // counts, so the fields change only when the other side does.
    Collision2D heard;
    const void* heardFrom = nullptr;   // the other collider's record its fields came from
    const void* heardFromBody = this;  // the other body's record (this: not taken yet)
    const void* heardOwnBody = this;
    uint64_t heardAt = 0;              // World::recordsFreed() when they were taken
};

// "/Root/Child/Object", for messages.
std::string objectPath(const GameObject& o);

// Sets r.listening (PhysicsContacts.cpp); needed again only when components
// come or go, or the collider's body changes.
void refreshListening(ColliderRecord& r);

struct JointRecord {
    Joint2D* owner = nullptr;
    b2Joint* joint = nullptr;
    BodyRecord* body = nullptr;     // the body on the joint's own object
    bool broken = false;
    bool breakable = false;         // a finite break force, as seen at the last sync
    // Connection and anchor as seen at the last sync; a change re-takes the pose.
    bool seenConnected = false;
    Ref<Rigidbody2D> seenConnectedRef;
    BodyRecord* connectedRecord = nullptr;  // its record, once it has one
    Vector2 seenAnchor;
    bool seenAuto = true;
    bool orphaned = false;          // its connected body was destroyed
    bool poseTaken = false;
    float referenceAngle = 0;       // radians
    // As built.
    b2Body* builtA = nullptr;
    b2Body* builtB = nullptr;
    Vector2 builtAnchor, builtConnectedAnchor;
    bool builtCollide = false;
    float builtFrequency = 0, builtDamping = 0;
    unsigned builtMassA = 0, builtMassB = 0;
    bool builtUseLimits = false;
    JointAngleLimits2D builtLimits;
    // The component's fields as of the last sync that looked at everything, and
    // World::bodiesChanged_ then: while both hold, such a sync would change nothing.
    FieldBytes<std::max(kFixedSettingsSize, kHingeSettingsSize)> seenSettings;
    uint64_t syncedAt = 0;
};

// One report, kept until it is delivered after the step. Records live until
// the next sync, so plain pointers to them stay valid through the delivery;
// a record whose owner is gone (null) stands for a destroyed component.
struct ContactSide {
    ColliderRecord* collider = nullptr;  // null: the collider was already gone
    BodyRecord* body = nullptr;          // null: a static collider
    bool listens = false;                // takes this kind of report
};

struct ContactReport {
    enum Kind { Enter, Stay, Exit } kind = Enter;
    bool trigger = false;
    ContactSide a, b;
    int pointCount = 0;
    std::array<Vector2, 2> points{};
    std::array<float, 2> separations{};
    Vector2 normal;                // from a toward b
    Vector2 velocityA, velocityB;  // at the first point
};

// Records in creation order, stored side by side in blocks so the walks over
// them each step read memory in sequence; freed ones are reused.
template <class T>
class Records {
public:
    T* make() {
        T* r;
        if (!free_.empty()) {
            r = free_.back();
            free_.pop_back();
        } else {
            if (used_ == kBlock) {
                blocks_.push_back(std::make_unique<T[]>(kBlock));
                used_ = 0;
            }
            r = &blocks_.back()[used_++];
        }
        order_.push_back(r);
        return r;
    }
    template <class Dead>
    void eraseIf(Dead dead) {
        for (T* r : order_)
            if (dead(r)) {
                r->~T();
                new (r) T();
                free_.push_back(r);
            }
        std::erase_if(order_, dead);
    }
    auto begin() const { return order_.begin(); }
    auto end() const { return order_.end(); }

private:
    static constexpr size_t kBlock = 32;
    std::vector<T*> order_;
    std::vector<std::unique_ptr<T[]>> blocks_;
    size_t used_ = kBlock;
    std::vector<T*> free_;
};

class World : public b2ContactListener, public b2ContactFilter, public b2DestructionListener {
public:
    World();
    ~World() override;
    static World* current();

    void add(Rigidbody2D& rb);
    void add(Collider2D& c);
    void add(Joint2D& j);
    void topologyChanged() { topologyDirty_ = true; }
    void refilterLayers(int a, int b);
    void refilter(const Collider2D* c);

    void step(float dt);

    b2World& box2d() { return world_; }
    uint32_t layerMask(int layer) const { return layerMasks_[size_t(layer)]; }
    void setLayerMask(int layer, uint32_t mask) { layerMasks_[size_t(layer)] = mask; }
    std::unordered_set<uint64_t>& ignoredPairs() { return ignoredPairs_; }
    static uint64_t pairKey(uint32_t a, uint32_t b);

    int bodyCount() const;
    int jointCount() const;
    long long steps() const { return steps_; }
    double box2dSeconds() const { return box2dSeconds_; }
    float stepsPerSecond() const { return stepsPerSecond_; }  // of the last step
    uint64_t poseHash() const;

    // Box2D callbacks: record only, never call game code.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

private:
    void readSettings();  // from the project's "physics" section
    // The step's order, removals and topology (PhysicsWorld.cpp).
    void removeDead();
    void resolveTopology();
    // Bodies (PhysicsBodies.cpp).
    void syncBodies();
    bool makeBody(BodyRecord& r, bool enabled);
    void followTransform(BodyRecord& r, uint64_t change);
    void applySettings(BodyRecord& r);
    void applyForces(BodyRecord& r, bool enabled);
    void applyMass(BodyRecord& r);
    void writeBack();
    bool lost(BodyRecord& r);
    // Colliders (PhysicsColliders.cpp).
    void syncColliders();
    void syncCollider(ColliderRecord& r, bool relisten);
    b2Body* placeStaticHolder(ColliderRecord& r, uint64_t change);
    static bool fieldsAsApplied(const ColliderRecord& r);
    bool rebuildIfReshaped(ColliderRecord& r, b2Body* target, bool moved);
    static void placeShape(ColliderRecord& r, ShapeKey& want);
    void updateFixture(ColliderRecord& r);
    void buildFixture(ColliderRecord& r, b2Body* body);
    void dropFixture(ColliderRecord& r);
    static void takeSettings(ColliderRecord& r);
    // Joints (PhysicsJoints.cpp).
    void syncJoints();
    static Rigidbody2D* noteConnection(JointRecord& r);
    static bool builtOtherwise(const JointRecord& r, b2Body* a, b2Body* b);
    void updateJoint(JointRecord& r, b2Body* a, b2Body* b, const BodyRecord* other);
    void buildJoint(JointRecord& r, b2Body* a, b2Body* b);
    void setWeldSpring(JointRecord& r, b2Body* a, b2Body* b);
    unsigned massVersionOf(b2Body* body) const;
    void dropJoint(JointRecord& r);
    void breakJoints(float dt);
    static bool settingsSeen(const JointRecord& r);
    static void takeSettings(JointRecord& r);
    // Reports (PhysicsContacts.cpp).
    void record(ContactReport::Kind kind, b2Contact* c);
    void collectStays();
    void deliver();
    void deliverTo(const ContactReport& rep, const ContactSide& own, const ContactSide& other, bool ownIsA);

    b2World world_;
    b2Body* ground_ = nullptr;  // the other end of joints without a connected body
    int velocityIterations_ = 8, positionIterations_ = 3;
    // Continuous collision: always, never, or only in the steps that need it.
    enum class Continuous { Always, Never, AsNeeded };
    Continuous continuous_ = Continuous::Always;
    bool continuousWanted();
    int bulletsFlying_ = 0;          // enabled bullet bodies, counted at each sync
    unsigned fixturesVersion_ = 0;   // bumped when a fixture or a body type changes
    unsigned thinCheckedAt_ = ~0u;
    bool thinFixed_ = false;         // a fixed solid a body could pass in one step
    std::array<uint32_t, 32> layerMasks_{};
    std::unordered_set<uint64_t> ignoredPairs_;

    Records<BodyRecord> bodies_;
    std::vector<BodyRecord*> writeOrder_;                    // parents before children
    Records<ColliderRecord> colliders_;
    std::vector<ColliderRecord*> offBody_;                   // colliders not on their body's object
    Records<JointRecord> joints_;
    std::vector<JointRecord*> breakable_;                    // made or kept at this sync, with a break force
    bool massPending_ = true;                                // some body's mass is to be applied
    // Bumped when a body is made or removed, turns on or off, changes type or
    // mass, or the topology is resolved: all a built joint depends on besides
    // its own fields.
    uint64_t bodiesChanged_ = 1;
    bool topologyDirty_ = true;
    bool relisten_ = true;            // topology resolved: listening to be found again
    uint64_t listenedAt_ = ~uint64_t(0);  // the scene's structure version, as last found
    bool deadPending_ = false;

    // Reports of this step, and those being delivered: slots reused step
    // after step, each written in full by record(). A callback cannot add to
    // the list being walked.
    std::vector<ContactReport> reports_, delivering_;
    size_t reportCount_ = 0;
    uint64_t recordsFreed_ = 0;  // times records were freed: their addresses may come back
    // Touching contacts in the order of Box2D's contact list, fed by begin and
    // end: stays walk these instead of every contact. begunAt: the step it began in.
    struct Touching {
        b2Contact* contact;
        long long begunAt;
    };
    std::vector<Touching> touching_;
    long long contactStep_ = 0;  // counts Box2D steps; begins inside one are stamped with it
    uint8_t listening_ = 0;  // ReportKind bits some collider's objects take
    long long steps_ = 0;
    double box2dSeconds_ = 0;
    float stepsPerSecond_ = 0;

    friend class flail::Rigidbody2D;
    friend class flail::Collider2D;
    friend class flail::Joint2D;
};

inline Vector2 toVector(b2Vec2 v) { return {v.x, v.y}; }
inline b2Vec2 toB2(Vector2 v) { return {v.x, v.y}; }

// Transform round trips through parents lose a little precision; a pose that
// differs by less than this from the one written back was not moved by code.
constexpr float kMoveTolerance = 1e-4f;
constexpr float kTurnTolerance = 1e-3f;  // degrees

inline bool near(float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance; }
inline bool near(Vector2 a, Vector2 b, float tolerance) {
    return near(a.x, b.x, tolerance) && near(a.y, b.y, tolerance);
}

// Also turns NaN into the floor, which Box2D would assert on.
inline float atLeast(float v, float floor) { return v > floor ? v : floor; }

}  // namespace flail::physics
