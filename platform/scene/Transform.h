#pragma once
// Position, rotation about z (degrees) and scale of a scene object, relative
// to its parent, plus the parent/child links of the hierarchy.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace flail {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    const std::shared_ptr<int>& lifeToken() const;  // the object's, so Ref<Transform> works

    // Local pose.
    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p) { localPosition_ = p; touch(); }
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees) { localRotation_ = degrees; touch(); }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s) { localScale_ = s; touch(); }

    // World pose.
    Vector3 position() const;
    Vector2 position2D() const { return Vector2(position()); }
    void setPosition(Vector3 world);
    float rotation() const;  // degrees about z
    void setRotation(float worldDegrees);
    Vector3 lossyScale() const;
    Vector3 eulerAngles() const { return {0, 0, rotation()}; }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector2 TransformDirection(Vector2 local) const;
    Vector2 right() const { return TransformDirection({1, 0}); }
    Vector2 up() const { return TransformDirection({0, 1}); }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    Transform* root();
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;  // nullptr when out of range
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    bool IsChildOf(const Transform& other) const;
    const std::vector<Transform*>& children() const { return children_; }

    // Grows on every change of this transform or of an ancestor's (including
    // a re-parent), so physics can tell when code moved a body.
    uint64_t changeCount() const;
    // The stamp of this transform's own last change: right after a change to
    // it, that is its changeCount(), with no walk up the parents.
    uint64_t ownChangeStamp() const { return changes_; }

private:
    friend class GameObject;
    // Each change takes a new stamp from one counter shared by all
    // transforms, so the newest stamp along the chain only ever grows.
    void touch() { changes_ = ++stamps_; }
    static inline uint64_t stamps_ = 0;

    // The world pose as last worked out, good while the newest change stamp
    // along the chain is the one it was worked out at: most transforms are
    // read many times a frame and moved at most once.
    struct World {
        uint64_t stamp = ~uint64_t(0);
        Vector3 position{};
        float rotation = 0, cos = 1, sin = 0;  // cos and sin of the rotation
        Vector3 scale{1, 1, 1};
    };
    const World& world() const;

    GameObject& owner_;
    mutable World world_;
    Vector3 localPosition_{};
    float localRotation_ = 0;
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint64_t changes_ = 0;
};

}  // namespace flail
