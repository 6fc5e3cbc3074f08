// Joints: fixed (a weld, with an angular spring when it has a frequency) and
// hinge joints, built between the bodies they join once both exist, rebuilt
// when what they were built on changes, and broken by their reaction force
// after the step.
#include <algorithm>
#include <cmath>

#include "platform/physics/internal/PhysicsInternal.h"

namespace flail::physics {

// Makes only the record, and adding the same joint twice changes nothing. The Box2D joint itself
// waits for syncJoints, because the bodies it needs may not exist yet.
void World::add(Joint2D& j) {
    if (j.record_) return;
    JointRecord* r = joints_.make();
    r->owner = &j;
    j.record_ = r;
    topologyDirty_ = true;
}

// Counts the joints standing in Box2D, not the records: with three records of which one is
// switched off, the result is 2.
int World::jointCount() const {
    int n = 0;
    for (auto& r : joints_) n += r->joint != nullptr;
    return n;
}

// Each record must still have its owner here, as it is used unchecked. The list of breakable
// joints holds plain pointers, so it is emptied and filled anew at each sync.
void World::syncJoints() {
    breakable_.clear();
    for (auto& up : joints_) {
        JointRecord& r = *up;
        Joint2D& j = *r.owner;
        // Only a built joint takes this shortcut. One still waiting for a body is looked at in
        // full at each sync until it can be built.
        if (r.joint && r.syncedAt == bodiesChanged_ && j.enabled() && settingsSeen(r)) {
            if (r.breakable) breakable_.push_back(&r);
            continue;
        }
        // An infinite or NaN break force keeps the joint out of the list that breakJoints goes
        // through.
        r.breakable = std::isfinite(j.breakForce);
        Rigidbody2D* connected = noteConnection(r);
        BodyRecord* other = connected ? r.connectedRecord : nullptr;
        // The joint sits on its body's object.
        bool wanted = !r.broken && !r.orphaned && j.enabled() && r.body && r.body->active && r.body->body &&
                      (!connected || (other && other->body && other != r.body));
        // The pose taken earlier outlives the drop, so a joint switched off and on again returns
        // with its old reference angle, not the one the bodies have by then.
        if (!wanted) {
            dropJoint(r);
            continue;
        }
        // Without a connected body the joint holds its body to the ground body. The connected side
        // is body A throughout, the joint's own body B.
        b2Body* a = connected ? other->body : ground_;
        b2Body* b = r.body->body;
        // Dropping comes first, so that the missing joint is rebuilt further down in the same
        // pass.
        if (r.joint && builtOtherwise(r, a, b)) dropJoint(r);
        if (r.breakable) breakable_.push_back(&r);
        if (!r.joint) buildJoint(r, a, b);
        else updateJoint(r, a, b, other);
        // Taken once the joint stands as its fields say; buildJoint may write connectedAnchor.
        takeSettings(r);
        r.syncedAt = bodiesChanged_;
    }
}

// A new connection or anchor takes the pose again; a connected body that
// was destroyed leaves the joint off until another one is connected.
Rigidbody2D* World::noteConnection(JointRecord& r) {
    Joint2D& j = *r.owner;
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
        // The old reference still resolving means the body lives on and was merely disconnected:
        // the joint then goes to the ground in a new pose. If it resolves to null, the body was
        // destroyed.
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
    return connected;
}

// The built joint joins other bodies, in another pose or at other anchors than now wanted.
bool World::builtOtherwise(const JointRecord& r, b2Body* a, b2Body* b) {
    const Joint2D& j = *r.owner;
    // In automatic mode connectedAnchor is a result of buildJoint rather than a setting, so it is
    // compared only when set by hand.
    return r.builtA != a || r.builtB != b || !r.poseTaken || j.anchor != r.builtAnchor ||
           j.enableCollision != r.builtCollide ||
           (!j.autoConfigureConnectedAnchor && j.connectedAnchor != r.builtConnectedAnchor);
}

// What changes on a built joint without rebuilding it: a weld's spring, a hinge's limits.
void World::updateJoint(JointRecord& r, b2Body* a, b2Body* b, const BodyRecord* other) {
    Joint2D& j = *r.owner;
    if (j.kind_ == Joint2D::Kind::Fixed) {
        auto& fixed = static_cast<FixedJoint2D&>(j);
        // The spring's stiffness is worked out from the bodies' inertia, so a new mass calls for a
        // new one even at the same frequency. The ground counts as version 0.
        if (fixed.frequency != r.builtFrequency || fixed.dampingRatio != r.builtDamping ||
            r.builtMassA != (other ? other->massVersion : 0u) || r.builtMassB != r.body->massVersion)
            setWeldSpring(r, a, b);
        return;
    }
    auto& hinge = static_cast<HingeJoint2D&>(j);
    auto* revolute = static_cast<b2RevoluteJoint*>(r.joint);
    if (hinge.useLimits != r.builtUseLimits) {
        revolute->EnableLimit(hinge.useLimits);
        r.builtUseLimits = hinge.useLimits;
    }
    if (hinge.limits.min != r.builtLimits.min || hinge.limits.max != r.builtLimits.max) {
        // Limits given the wrong way round are sorted: min 30 and max -10 become -10 to 30.
        auto [lower, upper] = std::minmax(hinge.limits.min, hinge.limits.max);
        // Box2D asserts the lower limit is not above the upper, which a NaN is not.
        if (lower <= upper) revolute->SetLimits(lower * kDeg2Rad, upper * kDeg2Rad);
        // Kept as given, unsorted, since the comparison above is with the raw fields.
        r.builtLimits = hinge.limits;
    }
}

bool World::settingsSeen(const JointRecord& r) {
    const Joint2D& j = *r.owner;
    if (j.kind_ == Joint2D::Kind::Fixed) return r.seenSettings.same<kFixedSettingsSize>(&j.connectedBody);
    return r.seenSettings.same<kHingeSettingsSize>(&j.connectedBody);
}

// Start and length must match those in settingsSeen for each kind, or the comparison there means
// nothing.
void World::takeSettings(JointRecord& r) {
    const Joint2D& j = *r.owner;
    if (j.kind_ == Joint2D::Kind::Fixed) r.seenSettings.take<kFixedSettingsSize>(&j.connectedBody);
    else r.seenSettings.take<kHingeSettingsSize>(&j.connectedBody);
}

unsigned World::massVersionOf(b2Body* body) const {
    auto* r = reinterpret_cast<BodyRecord*>(body->GetUserData().pointer);
    return r ? r->massVersion : 0;
}

// Needs r.joint to be set already. With a frequency of zero or less both values stay 0, which
// Box2D takes as a rigid weld. A negative damping ratio counts as 0.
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
    if (!r.poseTaken) {
        if (j.autoConfigureConnectedAnchor)
            j.connectedAnchor = connectedT ? Vector2(connectedT->InverseTransformPoint(worldAnchor)) : worldAnchor;
        // The angle the joint treats as zero: with the connected body at 30 degrees and its own at
        // 90, a weld keeps them 60 apart and a hinge counts its limits from there.
        r.referenceAngle = b->GetAngle() - a->GetAngle();
        r.poseTaken = true;
    }
    // Without a connected body connectedAnchor is a world position. Both anchors pass through
    // world space into the bodies' own frames, which know position and angle but no scale.
    Vector2 worldConnected = connectedT ? Vector2(connectedT->TransformPoint(j.connectedAnchor)) : j.connectedAnchor;

    if (j.kind_ == Joint2D::Kind::Fixed) {
        b2WeldJointDef def;
        def.bodyA = a;
        def.bodyB = b;
        def.localAnchorA = a->GetLocalPoint(toB2(worldConnected));
        def.localAnchorB = b->GetLocalPoint(toB2(worldAnchor));
        def.referenceAngle = r.referenceAngle;
        def.collideConnected = j.enableCollision;
        // Leads SayGoodbye from the Box2D joint back to this record.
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
        // The limits are handed over even while switched off, so updateJoint can later just enable
        // them.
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
    // Read after the automatic anchor may have been written above, so it holds what was really
    // built.
    r.builtConnectedAnchor = j.connectedAnchor;
    r.builtCollide = j.enableCollision;
}

// Box2D doesn't call SayGoodbye for a joint destroyed directly, so the pointer is cleared here.
void World::dropJoint(JointRecord& r) {
    if (!r.joint) return;
    world_.DestroyJoint(r.joint);
    r.joint = nullptr;
}

// Expects a dt above zero, the length of the step just made. Box2D turns the joint's impulse into
// a force by the steps per second: an impulse of 2 at a dt of 0.02 is a force of 100, which breaks
// a joint with a breakForce of 80. A force equal to the limit doesn't.
void World::breakJoints(float dt) {
    stepsPerSecond_ = 1 / dt;
    for (JointRecord* r : breakable_) {
        if (!r->joint) continue;
        if (r->joint->GetReactionForce(stepsPerSecond_).Length() > r->owner->breakForce) {
            dropJoint(*r);
            // Keeps syncJoints from building the joint again while its component still exists.
            r->broken = true;
            Destroy(r->owner);
        }
    }
}

// Box2D calls this when a destroyed body takes its joints along. The record stays, and syncJoints
// can build from it again.
void World::SayGoodbye(b2Joint* joint) {
    if (auto* r = reinterpret_cast<JointRecord*>(joint->GetUserData().pointer)) r->joint = nullptr;
}

}  // namespace flail::physics
