// The physics components' own operations, the world-wide switches, and the
// component types with their scene-data fields.
#include "platform/physics/Physics2D.h"

#include "platform/core/Log.h"
#include "platform/data/PhysicalBounds.h"
#include "platform/physics/internal/PhysicsInternal.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {
using physics::World;

namespace {
// Routes component calls either to the live Box2D body, joint or world, or to values held in the
// component until a body exists. Awake registers a component with the current World; the
// destructors only orphan its record and flag the world to drop it later. Pose reads use the body
// unless the transform's change count differs from the record's seenChange, which means code has
// moved the object since. The collision switches edit the world's layer masks and pair set, then
// refilter what they affect. The end registers the component types and the bounds on their scene
// fields.
b2Body* bodyOf(const physics::BodyRecord* r) { return r ? r->body : nullptr; }

// Positive when b points counter-clockwise from a: (1,0) and (0,1) give 1.
float cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Between a code move and the next step the transform is ahead of the body.
bool transformAhead(const physics::BodyRecord* r, const Transform& t) { return r->seenChange != t.changeCount(); }

// Counts up and is not handed back, so a new collider does not inherit pair ignores keyed by a
// destroyed one's id.
uint32_t g_nextColliderId = 1;
}  // namespace

// --- Rigidbody2D -------------------------------------------------------------

Rigidbody2D::~Rigidbody2D() {
    if (!record_) return;
    // The record outlives its component. syncBodies dereferences owner unchecked, so orphaned
    // records have to be dropped before it runs.
    record_->owner = nullptr;
    if (World* w = World::current()) w->deadPending_ = true;
}

void Rigidbody2D::Awake() {
    // With no world running the component gets no record, and the accessors below fall back to the
    // transform and the held values.
    if (World* w = World::current()) w->add(*this);
}

void Rigidbody2D::onHierarchyChanged() {
    // Reparenting can change which body a collider belongs to, and the write order, which needs
    // ancestors first.
    if (World* w = World::current()) w->topologyChanged();
}

Vector2 Rigidbody2D::position() const {
    b2Body* b = bodyOf(record_);
    if (!b || transformAhead(record_, transform())) return transform().position();
    return physics::toVector(b->GetPosition());
}

float Rigidbody2D::rotation() const {
    b2Body* b = bodyOf(record_);
    if (!b || transformAhead(record_, transform())) return transform().rotation();
    return b->GetAngle() * kRad2Deg;
}

// The transform is moved, then the body put on it at once.
void Rigidbody2D::setPosition(Vector2 p) {
    Transform& t = transform();
    // Box2D has no z, so the object's own is carried over.
    t.setPosition({p.x, p.y, t.position().z});
    if (b2Body* b = bodyOf(record_)) {
        float degrees = t.rotation();
        b->SetTransform({p.x, p.y}, degrees * kDeg2Rad);
        // Read after the move, so syncBodies finds the counts equal and does not take this for a
        // code move to follow.
        record_->seenChange = t.changeCount();
        record_->seenPosition = p;
        record_->seenRotation = degrees;
    }
}

void Rigidbody2D::setRotation(float degrees) {
    Transform& t = transform();
    t.setRotation(degrees);
    if (b2Body* b = bodyOf(record_)) {
        // Taken from the transform, not the body, so a code move still waiting for the next step
        // reaches the body here too.
        Vector2 p = t.position();
        b->SetTransform(physics::toB2(p), degrees * kDeg2Rad);
        record_->seenChange = t.changeCount();
        record_->seenPosition = p;
        record_->seenRotation = degrees;
    }
}

Vector2 Rigidbody2D::velocity() const {
    b2Body* b = bodyOf(record_);
    // Before the body exists this is the held velocity, which makeBody hands to Box2D as the
    // starting one.
    return b ? physics::toVector(b->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::setVelocity(Vector2 v) {
    if (b2Body* b = bodyOf(record_)) b->SetLinearVelocity(physics::toB2(v));
    else velocity_ = v;
}

float Rigidbody2D::angularVelocity() const {
    b2Body* b = bodyOf(record_);
    // Box2D and the held value are both in radians per second, so one conversion serves both.
    return (b ? b->GetAngularVelocity() : angularVelocity_) * kRad2Deg;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    float radians = degreesPerSecond * kDeg2Rad;
    if (b2Body* b = bodyOf(record_)) b->SetAngularVelocity(radians);
    else angularVelocity_ = radians;
}

float Rigidbody2D::inertia() const {
    if (inertiaOverride_ >= 0) return inertiaOverride_;
    b2Body* b = bodyOf(record_);
    if (!b || b->GetType() != b2_dynamicBody) return 0;
    b2Vec2 c = b->GetLocalCenter();
    // Box2D gives the inertia about the body's origin; the parallel axis theorem moves it to the
    // centre of mass. Inertia 20, mass 2 and centre (3,0) give 20 - 2 * 9 = 2.
    return b->GetInertia() - b->GetMass() * b2Dot(c, c);
}

// Negative values and NaN become 0, so a caller cannot bring back the negative "computed" mark.
// The body gets the value when syncBodies next compares it with the applied one.
void Rigidbody2D::setInertia(float value) { inertiaOverride_ = value > 0 ? value : 0; }

Vector2 Rigidbody2D::worldCenterOfMass() const {
    b2Body* b = bodyOf(record_);
    // Here the result is the object's position, without the centre's offset from it.
    if (!b || transformAhead(record_, transform())) return position();
    return physics::toVector(b->GetWorldCenter());
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (mode == ForceMode2D::Force) {
        // Calls add up until applyForces hands over the sum and clears it; a body that is disabled
        // or not dynamic drops it.
        force_ += force;
    } else if (b2Body* b = bodyOf(record_)) {
        b->ApplyLinearImpulseToCenter(physics::toB2(force), true);
    } else {
        // An impulse of 6 on mass 2 adds 3 to the velocity. A mass that is not above 0 counts as
        // 1.
        velocity_ += force / (mass > 0 ? mass : 1);
    }
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 point, ForceMode2D mode) {
    if (mode == ForceMode2D::Force) {
        force_ += force;
        // The lever arm is fixed at the time of the call: a force of (0,10) applied 2 to the right
        // of the centre adds a torque of 20, counter-clockwise.
        torque_ += cross(point - worldCenterOfMass(), force);
    } else if (b2Body* b = bodyOf(record_)) {
        b->ApplyLinearImpulse(physics::toB2(force), physics::toB2(point), true);
    } else {
        velocity_ += force / (mass > 0 ? mass : 1);
    }
}

// --- colliders ---------------------------------------------------------------

Collider2D::Collider2D(Shape shape) : shape_(shape), id_(g_nextColliderId++) {}

Collider2D::~Collider2D() {
    if (!record_) return;
    record_->owner = nullptr;
    if (World* w = World::current()) w->deadPending_ = true;
}

void Collider2D::Awake() {
    if (World* w = World::current()) w->add(*this);
}

void Collider2D::onHierarchyChanged() {
    if (World* w = World::current()) w->topologyChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // Starts at the collider's own object, so a body there wins over one on a parent.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Rigidbody2D* rb = t->gameObject().GetComponent<Rigidbody2D>()) return rb;
    return nullptr;
}

// --- joints ------------------------------------------------------------------

Joint2D::~Joint2D() {
    if (!record_) return;
    record_->owner = nullptr;
    if (World* w = World::current()) w->deadPending_ = true;
}

void Joint2D::Awake() {
    if (World* w = World::current()) w->add(*this);
}

void Joint2D::onHierarchyChanged() {
    if (World* w = World::current()) w->topologyChanged();
}

// Unlike a collider, a joint does not look at its parents for a body.
Rigidbody2D* Joint2D::attachedRigidbody() const { return GetComponent<Rigidbody2D>(); }

// Box2D keeps the last step's impulse until the next step.
Vector2 Joint2D::reactionForce() const {
    World* w = World::current();
    if (!w || !record_ || !record_->joint) return {};
    // Force is impulse over step time, so Box2D wants the inverse step: an impulse of 0.5 at 60
    // steps per second reads as 30.
    return physics::toVector(record_->joint->GetReactionForce(w->stepsPerSecond()));
}

float HingeJoint2D::jointAngle() const {
    const physics::JointRecord* r = record_;
    if (!r || !r->joint) return 0;
    // The cast is valid only as long as Kind::Hinge records hold revolute joints.
    return static_cast<const b2RevoluteJoint*>(r->joint)->GetJointAngle() * kRad2Deg;
}

// --- Physics2D ---------------------------------------------------------------

namespace {
// For the setters, whose change would be lost without a world; the getters ask World::current()
// and stay quiet.
World* worldFor(const char* what) {
    World* w = World::current();
    if (!w) Log::Warning(std::string("Physics2D.") + what + ": no physics world is running");
    return w;
}
// Layers are bit positions in a 32-bit mask; a shift outside this range is undefined.
bool isLayer(int layer) { return layer >= 0 && layer < 32; }
}  // namespace

Vector2 Physics2D::gravity() {
    World* w = World::current();
    return w ? physics::toVector(w->box2d().GetGravity()) : Vector2{};
}

void Physics2D::setGravity(Vector2 g) {
    if (World* w = worldFor("setGravity")) w->box2d().SetGravity(physics::toB2(g));
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    World* w = worldFor("IgnoreLayerCollision");
    if (!w || !isLayer(a) || !isLayer(b)) return;
    if (ignore) {
        // Both masks are kept in step: for layers 3 and 5, mask 3 loses bit 5 and mask 5 loses bit
        // 3. The second line reads its mask afresh, so a == b works too.
        w->setLayerMask(a, w->layerMask(a) & ~(1u << b));
        w->setLayerMask(b, w->layerMask(b) & ~(1u << a));
    } else {
        w->setLayerMask(a, w->layerMask(a) | (1u << b));
        w->setLayerMask(b, w->layerMask(b) | (1u << a));
    }
    // Box2D keeps the contacts it has until they are flagged for filtering, so pairs already
    // touching need this.
    w->refilterLayers(a, b);
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    World* w = World::current();
    if (!w || !isLayer(a) || !isLayer(b)) return false;
    // One side is enough, since IgnoreLayerCollision writes both.
    return !(w->layerMask(a) & (1u << b));
}

void Physics2D::IgnoreCollision(const Collider2D* a, const Collider2D* b, bool ignore) {
    World* w = worldFor("IgnoreCollision");
    if (!w || !a || !b) return;
    uint64_t key = World::pairKey(a->id_, b->id_);
    // 1 for a pair newly ignored, -1 for one removed, 0 when nothing changed, so repeated calls do
    // not skew the counts. Adding -1 as uint32_t wraps round to a subtraction: 3 becomes 2.
    int counted = ignore ? int(w->ignoredPairs().insert(key).second) : -int(w->ignoredPairs().erase(key));
    // A collider ignored against itself counts its pair once.
    a->ignoredPairs_ += uint32_t(counted);
    if (b != a) b->ignoredPairs_ += uint32_t(counted);
    w->refilter(a);
    w->refilter(b);
}

bool Physics2D::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) {
    World* w = World::current();
    return w && a && b && w->ignoredPairs().count(World::pairKey(a->id_, b->id_)) > 0;
}

}  // namespace flail

// --- scene data ----------------------------------------------------------------

using flail::BoxCollider2D;
using flail::CircleCollider2D;
using flail::FixedJoint2D;
using flail::HingeJoint2D;
using flail::Rigidbody2D;

FLAIL_COMPONENT(Rigidbody2D) {
    type.field("bodyType", &Rigidbody2D::bodyType);
    // Zero is refused here, while the drags below may be 0.
    type.field("mass", &Rigidbody2D::mass).above(0);
    type.field("linearDrag", &Rigidbody2D::linearDrag).min(0);
    type.field("angularDrag", &Rigidbody2D::angularDrag).min(0);
    type.field("gravityScale", &Rigidbody2D::gravityScale);
    type.field("simulated", &Rigidbody2D::simulated);
    type.field("collisionDetection", &Rigidbody2D::collisionDetection);
}

// Sizes, offsets and anchors within what Box2D takes (PhysicalBounds.h).
namespace physical = flail::bounds;

// Registers the fields inherited from Collider2D for each concrete type, so a new shape must call
// this as well as add its own.
template <class T>
static void describeCollider(flail::TypeBuilder<T>& type) {
    type.field("isTrigger", &T::isTrigger);
    type.field("offset", &T::offset).min(-physical::kMaxOffset).max(physical::kMaxOffset);
    type.field("friction", &T::friction).min(0);
    type.field("bounciness", &T::bounciness).min(0);
}

FLAIL_COMPONENT(BoxCollider2D) {
    describeCollider(type);
    type.field("size", &BoxCollider2D::size).min(physical::kMinSize).max(physical::kMaxSize);
}

FLAIL_COMPONENT(CircleCollider2D) {
    describeCollider(type);
    // Half the box bounds, so the diameter keeps to the same range as a box side.
    type.field("radius", &CircleCollider2D::radius).min(physical::kMinSize / 2).max(physical::kMaxSize / 2);
}

template <class T>
static void describeJoint(flail::TypeBuilder<T>& type) {
    type.field("connectedBody", &T::connectedBody);
    type.field("anchor", &T::anchor).min(-physical::kMaxCoordinate).max(physical::kMaxCoordinate);
    // Can be a world position when no body is connected, hence the coordinate bound rather than
    // the collider offset's.
    type.field("connectedAnchor", &T::connectedAnchor).min(-physical::kMaxCoordinate).max(physical::kMaxCoordinate);
    type.field("autoConfigureConnectedAnchor", &T::autoConfigureConnectedAnchor);
    type.field("enableCollision", &T::enableCollision);
    type.field("breakForce", &T::breakForce).min(0);  // left out: unbreakable
}

FLAIL_COMPONENT(FixedJoint2D) {
    describeJoint(type);
    type.field("frequency", &FixedJoint2D::frequency).min(0);
    type.field("dampingRatio", &FixedJoint2D::dampingRatio).min(0);
}

FLAIL_COMPONENT(HingeJoint2D) {
    describeJoint(type);
    type.field("useLimits", &HingeJoint2D::useLimits);
    // Read by FieldCodec<JointAngleLimits2D>: [-45, 90] gives min -45 and max 90. An object naming
    // one key leaves the other limit as it was, and the order of the two is not checked there.
    type.field("limits", &HingeJoint2D::limits);
}
