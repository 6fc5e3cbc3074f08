/*
 * Works out where a transform sits in the world from poses stored relative to the parent, and
 * turns world values back into local ones when they are set. World reads under a parent go through
 * world(), which keeps its last result until changeCount() reports a newer stamp somewhere up the
 * chain. Nothing is pushed down to children: a setter only stamps its own transform through
 * touch(), and descendants notice on their next read. A change to a local value or to the parent
 * link must therefore be followed by touch(), or cached poses go stale.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"

namespace flail {

const std::shared_ptr<int>& Transform::lifeToken() const { return owner_.lifeToken(); }

namespace {
// Positive degrees turn counter-clockwise: (1, 0) by 90 gives (0, 1).
Vector2 rotate(Vector2 v, float degrees) {
    float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

// Recurses up to the root, refreshing each outdated cache on the way. The result refers to this
// transform's own cache, which a later call may overwrite, so copy what must outlive a change.
const Transform::World& Transform::world() const {
    uint64_t stamp = changeCount();
    if (stamp == world_.stamp) return world_;
    World w;
    w.stamp = stamp;
    if (!parent_) {
        w.position = localPosition_;
        w.rotation = localRotation_;
        w.scale = localScale_;
    } else {
        const World& p = parent_->world();
        w.scale = {p.scale.x * localScale_.x, p.scale.y * localScale_.y, p.scale.z * localScale_.z};
        w.rotation = p.rotation + localRotation_;
        // The parent's scale applies before its rotation. With the parent at (10, 0), turned 90
        // degrees and scaled by 2, local (3, 0) becomes (6, 0), then (0, 6), and ends at world
        // (10, 6).
        Vector2 scaled{localPosition_.x * p.scale.x, localPosition_.y * p.scale.y};
        Vector2 r{scaled.x * p.cos - scaled.y * p.sin, scaled.x * p.sin + scaled.y * p.cos};
        w.position = {p.position.x + r.x, p.position.y + r.y, p.position.z + localPosition_.z * p.scale.z};
    }
    w.cos = std::cos(w.rotation * kDeg2Rad);
    w.sin = std::sin(w.rotation * kDeg2Rad);
    world_ = w;
    return world_;
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    const World& w = world();
    Vector2 scaled{p.x * w.scale.x, p.y * w.scale.y};
    Vector2 r{scaled.x * w.cos - scaled.y * w.sin, scaled.x * w.sin + scaled.y * w.cos};
    return {w.position.x + r.x, w.position.y + r.y, w.position.z + p.z * w.scale.z};
}

// Undoes TransformPoint in reverse order: move, turn back, then divide by scale. An axis with
// scale 0 has no inverse and yields 0 instead of infinity.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 origin = position();
    Vector3 scale = lossyScale();
    Vector2 r = rotate({world.x - origin.x, world.y - origin.y}, -rotation());
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.f; };
    return {div(r.x, scale.x), div(r.y, scale.y), div(world.z - origin.z, scale.z)};
}

Vector2 Transform::TransformDirection(Vector2 local) const { return rotate(local, rotation()); }

Vector3 Transform::position() const { return parent_ ? world().position : localPosition_; }

void Transform::setPosition(Vector3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    touch();
}

float Transform::rotation() const { return parent_ ? world().rotation : localRotation_; }

// Angles are not wrapped: world 10 under a parent at 350 is stored as -340.
void Transform::setRotation(float worldDegrees) {
    localRotation_ = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
    touch();
}

Vector3 Transform::lossyScale() const { return parent_ ? world().scale : localScale_; }

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Starts at newParent itself, so parenting a transform to itself is refused too.
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // The world pose must be read before the link changes, since these getters go through parent_.
    Vector3 worldPos = position();
    float worldRot = rotation();
    Vector3 worldScale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = newParent;
    GameObject::hierarchyMoved();
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3{1, 1, 1};
        // World scale 6 under a parent scale of 2 is stored as 3; under 0 it stays 6, as no local
        // scale could restore it.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    // Needed even when the local pose is kept: the new parent alone changes the world pose. It
    // also covers localScale_, assigned above without a stamp.
    touch();
    owner_.onParentChanged();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Each step takes the first child with a matching name. An empty path gives this transform, and
// "a/" gives the same as "a".
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (child->owner_.name == name) { next = child; break; }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

// Own stamp 5, parent 9 and grandparent 7 give 9. The cost is one step per ancestor.
uint64_t Transform::changeCount() const {
    uint64_t newest = changes_;
    for (const Transform* p = parent_; p; p = p->parent_) newest = std::max(newest, p->changes_);
    return newest;
}

}  // namespace flail
