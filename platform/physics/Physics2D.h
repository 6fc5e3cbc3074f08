#pragma once
// 2D physics for game code: rigid bodies, box and circle colliders, fixed and
// hinge joints, contact and trigger reports, and the collision switches.
//
// Angles are degrees and angular velocities degrees per second, as in the
// transforms. Components keep what they are configured with; the physics
// world applies it before every step, so a field written now (by code or by
// scene data) takes effect at the next step. Reports arrive after the step.
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/data/FieldCodec.h"
#include "platform/core/Math.h"

namespace flail {

namespace physics {
class World;
struct BodyRecord;
struct ColliderRecord;
struct JointRecord;
}  // namespace physics

class Rigidbody2D;
class Collider2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class CollisionDetectionMode2D { Discrete, Continuous };
// Force: spread over the next step. Impulse: changes the velocity at once.
enum class ForceMode2D { Force, Impulse };

template <>
struct EnumNames<RigidbodyType2D> {
    static std::vector<std::string_view> names() { return {"Dynamic", "Kinematic", "Static"}; }
};
template <>
struct EnumNames<CollisionDetectionMode2D> {
    static std::vector<std::string_view> names() { return {"Discrete", "Continuous"}; }
};

struct ContactPoint2D {
    Vector2 point;         // world position
    Vector2 normal;        // unit, from the other collider toward this one
    float separation = 0;  // negative while the shapes overlap
};

// Reports. After each step the components of both colliders' objects (and of
// each collider's body's object, when that is another one) hear about their
// contacts: OnCollisionEnter2D in the step a contact begins, OnCollisionStay2D
// in every later step while it lasts, OnCollisionExit2D when it ends; the
// OnTrigger... hooks instead when either collider is a trigger. Disabled
// components of active objects hear them too. A collider that is disabled or
// whose object is deactivated ends its contacts (the other side hears the
// exit); one that is destroyed ends them without a report. A component hears
// only the callbacks its type overrides, and a report no one takes is never
// built (a stay costs nothing when only begins are heard). As in Box2D, only
// pairs with a dynamic body meet: kinematic and static bodies (and their
// triggers) never touch each other.
//
// What one side of a contact is told. "Other" fields name the other side.
struct Collision2D {
    Ref<Collider2D> collider;         // the other collider
    Ref<Collider2D> otherCollider;    // this side's own collider
    Ref<GameObject> gameObject;       // the other collider's object
    Ref<Rigidbody2D> rigidbody;       // the other collider's body; empty for a static collider
    Ref<Rigidbody2D> otherRigidbody;  // this side's own body
    std::vector<ContactPoint2D> contacts;  // empty in exit reports
    Vector2 relativeVelocity;         // other's velocity minus own, at the first contact point
    int contactCount() const { return static_cast<int>(contacts.size()); }
};

class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    // Configured ("bodyType", "mass", ...: the same names in scene data).
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1;  // spread over the colliders by area; triggers carry none
    float linearDrag = 0;
    float angularDrag = 0.05f;
    float gravityScale = 1;  // signed: a negative scale pulls the body the other way
    // Off: the body takes no part in the simulation or in contacts and stays
    // where it is, velocity kept; on: it carries on. A disabled Rigidbody2D
    // counts as not simulated.
    bool simulated = true;
    // Continuous: swept against every body, so fast weapons and bullets do not tunnel.
    CollisionDetectionMode2D collisionDetection = CollisionDetectionMode2D::Discrete;

    // The body's pose is its object's world pose, written into the transform
    // after each step. Setting it here moves body and object at once; moving
    // the object (or a parent) by code moves the body before the next step.
    // Velocities are kept either way.
    Vector2 position() const;
    void setPosition(Vector2 worldPosition);
    float rotation() const;  // degrees, not wrapped
    void setRotation(float degrees);

    Vector2 velocity() const;
    void setVelocity(Vector2 velocity);
    float angularVelocity() const;  // degrees per second, counter-clockwise positive
    void setAngularVelocity(float degreesPerSecond);

    // Rotational inertia about the centre of mass. Computed from the mass and
    // the colliders until set; a set value stays until set again (0: no turning).
    float inertia() const;
    void setInertia(float inertia);
    Vector2 worldCenterOfMass() const;

    // A force is applied during the next physics step and then cleared.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);

    void Awake() override;
    void onHierarchyChanged() override;

private:
    friend class physics::World;
    physics::BodyRecord* record_ = nullptr;
    // Held until the body exists, and forces until the next step.
    Vector2 velocity_;
    float angularVelocity_ = 0;  // radians per second
    Vector2 force_;
    float torque_ = 0;
    float inertiaOverride_ = -1;  // < 0: computed
};

class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger = false;  // reports overlaps, pushes nothing
    Vector2 offset;          // shape centre in the object's local space
    float friction = 0.4f;
    float bounciness = 0;

    // The body this collider is part of: the nearest Rigidbody2D on its object
    // or above it; nullptr for a static collider.
    Rigidbody2D* attachedRigidbody() const;

    void Awake() override;
    void onHierarchyChanged() override;

protected:
    enum class Shape { Box, Circle };
    explicit Collider2D(Shape shape);

private:
    friend class physics::World;
    friend class Physics2D;
    Shape shape_;
    uint32_t id_;  // names the collider in pair ignores
    mutable uint32_t ignoredPairs_ = 0;  // its ignored pairs (at least): none, no look-up
    physics::ColliderRecord* record_ = nullptr;
};

// A box of `size` around `offset`, both scaled with the object.
class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() : Collider2D(Shape::Box) {}
    Vector2 size{1, 1};
};

// The radius scales with the larger of the object's x and y scale.
class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() : Collider2D(Shape::Circle) {}
    float radius = 0.5f;
};

// A joint between the Rigidbody2D on its own object and `connectedBody`, or
// the world when that is empty. The joint exists while the component is
// enabled and its object active.
class Joint2D : public Component {
public:
    ~Joint2D() override;

    Ref<Rigidbody2D> connectedBody;
    Vector2 anchor;           // in this object's local space
    Vector2 connectedAnchor;  // in the connected object's local space; world space without one
    // When true, `connectedAnchor` is computed so that both anchors meet in the
    // current pose. The pose is taken when the joint is first made and again
    // after the connected body or the anchor changes, not when the joint is
    // re-enabled: re-enabling pulls the bodies back into the recorded pose.
    bool autoConfigureConnectedAnchor = true;
    bool enableCollision = false;  // contacts between the two joined bodies
    // At the end of a step in which the joint's reaction force exceeds this,
    // the joint is removed and its component destroyed.
    float breakForce = std::numeric_limits<float>::infinity();

    Rigidbody2D* attachedRigidbody() const;
    // The force the joint applied in the last step.
    Vector2 reactionForce() const;

    void Awake() override;
    void onHierarchyChanged() override;

protected:
    enum class Kind { Fixed, Hinge };
    explicit Joint2D(Kind kind) : kind_(kind) {}

private:
    friend class physics::World;
    friend class HingeJoint2D;
    Kind kind_;
    physics::JointRecord* record_ = nullptr;
};

// Welds the two bodies in their relative pose. With a frequency above 0 the
// angle is held by a spring of that frequency (Hz) and damping ratio.
class FixedJoint2D : public Joint2D {
public:
    FixedJoint2D() : Joint2D(Kind::Fixed) {}
    float frequency = 0;
    float dampingRatio = 0;
};

struct JointAngleLimits2D {
    float min = 0, max = 0;  // degrees
};

// Lets the body turn about `anchor`. The joint angle is this body's rotation
// relative to the connected body, counted from the pose the joint was made in.
class HingeJoint2D : public Joint2D {
public:
    HingeJoint2D() : Joint2D(Kind::Hinge) {}
    bool useLimits = false;
    JointAngleLimits2D limits;

    float jointAngle() const;  // degrees; 0 while there is no joint
};

// The world-wide switches.
class Physics2D {
public:
    static Vector2 gravity();
    static void setGravity(Vector2 gravity);
    // Global per layer pair; takes effect at the next step, also for bodies
    // already touching.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // One pair of colliders.
    static void IgnoreCollision(const Collider2D* a, const Collider2D* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b);
};

// Scene data: [min, max] or {"min": ..., "max": ...}.
template <>
struct FieldCodec<JointAngleLimits2D> {
    static void read(const nlohmann::json& j, JointAngleLimits2D& out, LoadContext& ctx) {
        if (j.is_object()) {
            for (auto& [key, value] : j.items()) {
                if (key == "min") FieldCodec<float>::read(value, out.min, ctx);
                else if (key == "max") FieldCodec<float>::read(value, out.max, ctx);
                else throw LoadError("unknown key \"" + key + "\" (limits have min and max)");
            }
            return;
        }
        auto v = readNumbers(j, 2, 2);
        out = {v[0], v[1]};
    }
};

}  // namespace flail
