/*
 * Holds an object's components and its place in the transform tree, and tells the scene when
 * either changes. State that depends on ancestors is cached in chain_ and worked out again when
 * hierarchyStamp_ differs from the stamp it was cached under. Components are owned here through
 * unique_ptr, while child objects are only linked. Hooks and messages run in the middle of these
 * loops, so components are walked by index.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>

#include "platform/scene/Component.h"
#include "platform/core/Log.h"
#include "platform/data/Project.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {}

GameObject::~GameObject() {
    hierarchyMoved();
    // Children are owned by the scene, not by their parent; unlink both ways.
    for (Transform* child : transform_.children_) {
        child->parent_ = nullptr;
        child->world_.stamp = ~uint64_t(0);  // worked out with the parent that is going
    }
    // Without this the parent's list would keep a pointer to a destroyed transform.
    if (Transform* p = transform_.parent_) {
        auto& siblings = p->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &transform_), siblings.end());
    }
}

// Returns whether the object now carries the tag: a tag unknown to the project is refused and the
// old one stays, while setting the current tag again succeeds without touching the hierarchy.
bool GameObject::setTag(std::string_view tag) {
    if (!ProjectSettings::get().isTag(tag)) return false;
    if (tag_ == tag) return true;
    tag_ = std::string(tag);
    hierarchyMoved();
    return true;
}

// Layers run from 0 to 31; others, and the current one, are ignored without notifying components.
void GameObject::setLayer(int layer) {
    if (layer < 0 || layer >= 32 || layer == layer_) return;
    layer_ = layer;
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->onLayerChanged();
}

// Folds the flags from this object up to its root: one inactive ancestor makes active false, and
// one ancestor awaiting destruction makes destroyPending true. An active child of an inactive
// parent therefore reports inactive, though its own active_ stays true.
const GameObject::ChainFlags& GameObject::chainFlags() const {
    if (chain_.at == hierarchyStamp_) return chain_;
    chain_.active = true;
    chain_.destroyPending = false;
    for (const Transform* t = &transform_; t; t = t->parent()) {
        chain_.active = chain_.active && t->gameObject().active_;
        chain_.destroyPending = chain_.destroyPending || t->gameObject().destroyPending_;
    }
    chain_.at = hierarchyStamp_;
    return chain_;
}

bool GameObject::activeInHierarchy() const { return chainFlags().active; }

void GameObject::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    hierarchyMoved();
    if (scene_) scene_->refreshActivity(*this);
}

// Only the root's flag counts; one set on a child further down has no effect here.
bool GameObject::persistent() const {
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject().persistent_;
}

bool GameObject::destroyPending() const { return chainFlags().destroyPending; }

Component* GameObject::AddComponent(std::string_view typeName) {
    const TypeInfo* info = TypeInfo::find(typeName);
    if (!info || !info->create) {
        Log::Error("no component type named \"" + std::string(typeName) + "\"");
        return nullptr;
    }
    auto component = info->create();
    Component* raw = component.get();
    // Type, hooks and owner are all filled in before awaken(), because gameObject() dereferences
    // the owner pointer without a check.
    raw->type_ = info;
    raw->hooks_ = info->hooks;
    components_.push_back(std::move(component));
    raw->gameObject_ = this;
    if (scene_) scene_->structureChanged();
    // Under an inactive hierarchy the component is added but not awoken here.
    if (scene_ && hierarchyActive_) scene_->awaken(*raw);
    return raw;
}

void GameObject::attach(std::unique_ptr<Component> component, std::type_index type, uint32_t hooks) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    raw->type_ = TypeInfo::of(type);
    raw->hooks_ = hooks;
    components_.push_back(std::move(component));
    if (scene_) scene_->structureChanged();
    if (scene_ && hierarchyActive_) scene_->awaken(*raw);
}

bool GameObject::isRemoved(const Component& c) { return c.removed_; }

bool GameObject::SendMessage(std::string_view operation) {
    bool handled = false;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.removed_ || !c.type_ || !c.type_->hasOperation(operation)) continue;
        // Set before the guarded call, so the result says that some component has the operation,
        // not that it succeeded.
        handled = true;
        Scene::guardedCall(c, "message", [&] { c.type_->call(c, operation); });
    }
    return handled;
}

bool GameObject::SendMessage(std::string_view operation, const nlohmann::json& argument) {
    bool handled = false;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.removed_ || !c.type_ || !c.type_->hasOperationWithArgument(operation)) continue;
        handled = true;
        Scene::guardedCall(c, "message", [&] { c.type_->call(c, operation, argument); });
    }
    return handled;
}

void GameObject::onParentChanged() {
    if (scene_) scene_->refreshActivity(*this);  // Transform::SetParent moved the version
    // One list reused across calls (pooled effects are moved about in a fight);
    // a call made from inside a notification gets its own.
    static std::vector<GameObject*> shared;
    static int depth = 0;
    std::vector<GameObject*> own;
    std::vector<GameObject*>& subtree = depth == 0 ? shared : own;
    struct Nested {
        int& d;
        ~Nested() { --d; }
    } nested{++depth};
    // The list grows while it is scanned, which gathers this object and all its descendants,
    // parents ahead of their children. Gathering finishes before the first notification, so a hook
    // that moves objects about cannot disturb the walk. Such a hook re-enters with depth at 1 and
    // fills its own list, leaving the shared one intact for the outer loop.
    subtree.assign(1, this);
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* child : subtree[i]->transform_.children()) subtree.push_back(&child->gameObject());
    for (GameObject* o : subtree)
        for (size_t k = 0; k < o->components_.size(); ++k) o->components_[k]->onHierarchyChanged();
}

// Erasing the unique_ptr destroys the component, so the caller's pointer dangles afterwards. A
// pointer not found in the list removes nothing.
void GameObject::eraseComponent(Component* component) {
    components_.erase(std::remove_if(components_.begin(), components_.end(),
                                     [&](const auto& c) { return c.get() == component; }),
                      components_.end());
    if (scene_) scene_->structureChanged();
}


}  // namespace flail
