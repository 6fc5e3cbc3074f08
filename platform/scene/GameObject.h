#pragma once
// A scene object: name, tag, layer, active flag, a transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Object.h"
#include "platform/scene/ComponentCast.h"
#include "platform/scene/Hooks.h"
#include "platform/scene/Transform.h"

namespace flail {

class Component;
class Scene;
struct TypeInfo;

class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    std::string name;

    const std::string& tag() const { return tag_; }
    // Refuses (returns false, tag unchanged) a tag the project does not define.
    bool setTag(std::string_view tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    // Survives scene loads (only meaningful on root objects).
    bool persistent() const;
    void setPersistent(bool keep) { persistent_ = keep; }

    // Set once Destroy has been called on it or an ancestor.
    bool destroyPending() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        attach(std::move(component), typeid(T), hooksOf<T>());
        return raw;
    }
    // By registered type name; nullptr (and a log line) when unknown.
    Component* AddComponent(std::string_view typeName);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = componentCast<T>(c.get()); t && !isRemoved(*c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (auto& c : components_)
            if (auto* t = componentCast<T>(c.get()); t && !isRemoved(*c)) found.push_back(t);
        return found;
    }
    // Calls fn(T&) for each of its components of type T, without a list.
    template <class T, class Fn>
    void forEachComponent(Fn&& fn) const {
        for (size_t i = 0; i < components_.size(); ++i)
            if (auto* t = componentCast<T>(components_[i].get()); t && !isRemoved(*components_[i])) fn(*t);
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            const GameObject& go = t->gameObject();
            if (!includeInactive && !go.activeInHierarchy() && &go != this) continue;
            if (T* c = go.GetComponent<T>()) return c;
        }
        return nullptr;
    }
    // This object first, then its descendants depth-first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* c = GetComponent<T>()) return c;
        for (Transform* child : transform_.children())
            if (T* c = child->gameObject().GetComponentInChildren<T>(includeInactive)) return c;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        collectInChildren(found, includeInactive);
        return found;
    }
    // The same into `found` (cleared first), reusing its room: for lookups
    // made every frame or physics step.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& found, bool includeInactive = false) const {
        found.clear();
        collectInChildren(found, includeInactive);
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the named registered operation on every component of this object
    // that has one (enabled or not). Returns whether any component had it.
    bool SendMessage(std::string_view operation);
    // The same for operations that take one argument.
    bool SendMessage(std::string_view operation, const nlohmann::json& argument);

    // Engine side.
    void onParentChanged();
    void setScene(Scene* scene) { scene_ = scene; }
    void markDestroyPending() {
        destroyPending_ = true;
        hierarchyMoved();
    }
    // Some object's active flag, parent, tag, components or destruction
    // changed: what activeInHierarchy and destroyPending keep is worked out
    // again, and so is what Scene::hierarchyVersion's users keep.
    static void hierarchyMoved() { ++hierarchyStamp_; }
    static uint64_t hierarchyVersion() { return hierarchyStamp_; }
    void eraseComponent(Component* component);

private:
    friend class Scene;
    static bool isRemoved(const Component& c);
    void attach(std::unique_ptr<Component> component, std::type_index type, uint32_t hooks);
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        forEachComponent<T>([&](T& c) { out.push_back(&c); });
        for (Transform* child : transform_.children())
            child->gameObject().collectInChildren(out, includeInactive);
    }

    // Both walks up the hierarchy, kept until any object's flags or parent change.
    struct ChainFlags {
        uint64_t at = ~uint64_t(0);
        bool active = false, destroyPending = false;
    };
    const ChainFlags& chainFlags() const;
    static inline uint64_t hierarchyStamp_ = 0;
    mutable ChainFlags chain_;

    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool persistent_ = false;
    bool destroyPending_ = false;
    bool awoken_ = false;            // on-creation hooks have run
    bool hierarchyActive_ = false;   // last activity the hooks were told about
    Transform transform_{*this};
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

// Shows or hides an object that a scene may leave unset (a missing panel
// or title is no fault of the caller's).
inline void show(GameObject* object, bool visible) {
    if (object) object->SetActive(visible);
}

}  // namespace flail
