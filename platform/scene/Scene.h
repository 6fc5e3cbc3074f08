#pragma once
// Every object that exists: the loaded scene's objects and the persistent
// ones. Owns them, runs their hooks, finds them, destroys them, and swaps the
// non-persistent ones when a scene is loaded.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/data/Template.h"

namespace flail {

class Scene {
public:
    Scene();
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    // --- creating ----------------------------------------------------------
    // A new empty, active object (under `parent` when given); its components
    // get their on-creation hooks as they are added.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // An instance of a template, named "<template name>(Clone)". Its on-creation
    // hooks have run when this returns. nullptr (and a log line) on bad data.
    GameObject* Instantiate(const Template& source, Transform* parent = nullptr);
    GameObject* Instantiate(const Template& source, Vector3 position, float rotation,
                            Transform* parent = nullptr);
    // A resource template by path, e.g. "Fixleg/BoxCollider".
    GameObject* Instantiate(std::string_view resourcePath, Transform* parent = nullptr);

    // --- finding (active objects only, in creation order) ------------------
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // The same into `found` (cleared first), reusing its room.
    void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& found) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& o : objects_) {
            if (o->destroyPending_ || (!includeInactive && !o->activeInHierarchy())) continue;
            if (T* c = o->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (auto& o : objects_) {
            if (o->destroyPending_ || (!includeInactive && !o->activeInHierarchy())) continue;
            for (T* c : o->GetComponents<T>()) found.push_back(c);
        }
        return found;
    }
    std::vector<GameObject*> roots() const;
    size_t objectCount() const { return objects_.size(); }

    // --- destroying --------------------------------------------------------
    void destroy(GameObject* object, float delay);
    void destroy(Component* component);

    // --- scene loading -----------------------------------------------------
    // Builds the named scene from assets/scenes/<name>.json. On bad data nothing
    // changes and `error` says what is wrong; otherwise every non-persistent
    // object is destroyed and the new scene's objects are created.
    bool load(std::string_view sceneName, std::string* error = nullptr);
    void unloadAll();

    // --- frame phases (the engine calls these) -----------------------------
    void runFixedUpdates();
    void runStarts();
    void runUpdates();
    void runLateUpdates();
    void processDestroyed();  // end of frame

    // --- engine side -------------------------------------------------------
    void adopt(std::vector<std::unique_ptr<GameObject>> objects, const std::vector<GameObject*>& roots);
    void refreshActivity(GameObject& object);
    // Counts the times objects or components came or went: a cached lookup
    // is still good while this stays the same.
    uint64_t structureVersion() const { return structure_; }
    // An object or a component was added or taken away: the hook lists are
    // rebuilt before their next use.
    void structureChanged() {
        ++structure_;
        GameObject::hierarchyMoved();
        startsPending_ = true;
    }
    // The objects' own counter: it grows with structureVersion and whenever an object is shown or hidden,
    // changes parent or tag, or an object or a component is marked for
    // destruction: a lookup by tag or of a subtree still holds while this
    // stays the same.
    uint64_t hierarchyVersion() const { return GameObject::hierarchyVersion(); }
    void hierarchyChanged() { GameObject::hierarchyMoved(); }
    void awaken(Component& component);
    void notifyEnabledChanged(Component& component);
    template <class Fn>
    void forEachLiveComponent(Fn&& fn) {
        for (size_t i = 0; i < objects_.size(); ++i) {
            GameObject& o = *objects_[i];
            if (o.destroyPending_ || !o.hierarchyActive_) continue;
            for (size_t k = 0; k < o.components_.size(); ++k) fn(*o.components_[k]);
        }
    }
    // Runs one hook; a thrown error is logged and stops only that hook.
    static void guarded(Component& c, const char* what, void (Component::*hook)());
    template <class Fn>
    static void guardedCall(Component& c, const char* what, Fn&& fn);

private:
    // The components whose type overrides one per-frame hook, in scene order
    // (objects by creation, then components by addition), with their places.
    struct HookEntry {
        Component* component;
        GameObject* owner;  // the component's, kept here so a skipped object's components stay untouched
        uint32_t object, index;
    };
    // What decides whether a listed component runs: the list itself, the
    // objects' activity and destruction marks, and the components' own states.
    struct RunState {
        uint64_t structure = ~uint64_t(0), hierarchy = ~uint64_t(0), hooks = ~uint64_t(0);
        bool operator==(const RunState&) const = default;
    };
    RunState runState() const { return {structure_, GameObject::hierarchyVersion(), hookStates_}; }
    struct HookList {
        explicit HookList(uint32_t h) : hook(h) {}
        uint32_t hook;
        std::vector<HookEntry> entries;
        uint64_t builtAt = ~uint64_t(0);
        // The entries that would run as things stand: most objects and
        // components sit idle, so a frame walks only these.
        std::vector<HookEntry> runnable;
        RunState runnableAt;
        bool keptInTurn = false;  // `runnable` keeps an object marked for destruction whose turn it was
    };
    void rebuild(HookList& list);
    void refilter(HookList& list, const GameObject* inTurn);
    void runHook(HookList& list, const char* what, void (Component::*hook)());
    HookList fixedUpdates_{kHookFixedUpdate}, updates_{kHookUpdate}, lateUpdates_{kHookLateUpdate};
    uint64_t structure_ = 0;
    uint64_t hookStates_ = 0;  // moves when a component is enabled, disabled, started or removed, or an object's activity changes
    bool startsPending_ = true;  // some component may be waiting for its first update

    GameObject* instantiate(const Template& source, Transform* parent, const Vector3* position, float rotation);
    void destroyNow(GameObject& object);
    static void describeError(Component& c, const char* what, const char* message);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Ref<GameObject>> destroyQueue_;
    struct Delayed { Ref<GameObject> object; double due; };
    std::vector<Delayed> delayedDestroy_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<Ref<GameObject>> activityStack_;  // children still to refresh
    std::string name_;
    int buildIndex_ = -1;
    int instantiating_ = 0;     // loads and instances being created, nested through their hooks
    size_t createdInLoad_ = 0;  // objects created by the outermost of them
    bool refusedInLoad_ = false;
};

template <class Fn>
void Scene::guardedCall(Component& c, const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        describeError(c, what, e.what());
    }
}

}  // namespace flail
