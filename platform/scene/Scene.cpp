#include "platform/scene/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/Project.h"
#include "platform/data/SceneBuilder.h"
#include "platform/core/Time.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/core/internal/CoroutineScheduler.h"

namespace flail {
namespace {
// One level of nesting, for as long as it lives.
struct NestingLevel {
    int& depth;
    explicit NestingLevel(int& counter) : depth(++counter) {}
    ~NestingLevel() { --depth; }
};
}  // namespace

Scene::Scene() = default;
Scene::~Scene() { unloadAll(); }

void Scene::describeError(Component& c, const char* what, const char* message) {
    std::string type = c.type() ? c.type()->name : "component";
    Log::Error(type + " on " + c.name() + " (" + what + "): " + message);
}

void Scene::guarded(Component& c, const char* what, void (Component::*hook)()) {
    guardedCall(c, what, [&] { (c.*hook)(); });
}

// --- creating ----------------------------------------------------------------

GameObject* Scene::CreateObject(std::string objectName, Transform* parent) {
    auto object = std::make_unique<GameObject>(std::move(objectName));
    GameObject* raw = object.get();
    raw->setScene(this);
    objects_.push_back(std::move(object));
    structureChanged();
    if (parent) raw->transform().SetParent(parent, false);
    refreshActivity(*raw);
    return raw;
}

void Scene::adopt(std::vector<std::unique_ptr<GameObject>> objects, const std::vector<GameObject*>& roots) {
    // What the data makes active is created with the rest, even when a
    // creation hook of the same batch parks it before its turn (a level's
    // reserve fighter is set up at the start, not when it is brought in):
    // it is created as active, then parked again.
    std::vector<Ref<GameObject>> activeInData;
    for (auto& o : objects) {
        o->setScene(this);
        if (o->activeInHierarchy()) activeInData.emplace_back(o.get());
        objects_.push_back(std::move(o));
    }
    structureChanged();
    for (GameObject* root : roots) refreshActivity(*root);
    for (auto& ref : activeInData) {
        GameObject* o = ref;
        if (!o || o->awoken_ || o->active_ || o->destroyPending()) continue;
        o->active_ = true;
        GameObject::hierarchyMoved();
        refreshActivity(*o);
        if (o->active_) {  // its own hooks may have parked it already
            o->active_ = false;
            GameObject::hierarchyMoved();
            refreshActivity(*o);
        }
    }
}

GameObject* Scene::instantiate(const Template& source, Transform* parent, const Vector3* position, float rotation) {
    if (!source) {
        Log::Error("cannot create an instance of an empty template");
        return nullptr;
    }
    // An instance whose creation hooks create instances (a pool filling itself)
    // could otherwise recurse until the stack is gone.
    constexpr int kMaxInstanceNesting = 16;
    NestingLevel nesting(instantiating_);
    if (instantiating_ == 1) {
        createdInLoad_ = 0;
        refusedInLoad_ = false;
    }
    // Said once per load: a runaway pool would otherwise flood the log.
    auto refuse = [&](const std::string& why) -> GameObject* {
        if (!refusedInLoad_) Log::Error("templates/" + source.path() + ".json: " + why);
        refusedInLoad_ = true;
        return nullptr;
    };
    if (instantiating_ > kMaxInstanceNesting)
        return refuse("instances create instances more than " + std::to_string(kMaxInstanceNesting) +
                      " levels deep; does a template create itself?");
    BuildResult built = SceneBuilder::buildInstance(source, *this);
    if (!built.error.empty()) {
        Log::Error(built.error);
        return nullptr;
    }
    createdInLoad_ += built.objects.size();
    if (createdInLoad_ > SceneBuilder::kMaxObjects)
        return refuse("one load may create at most " + std::to_string(SceneBuilder::kMaxObjects) + " objects");
    GameObject* root = built.roots.front();
    root->name += "(Clone)";
    if (parent) root->transform().SetParent(parent, false);
    if (position) {
        root->transform().setPosition(*position);
        root->transform().setRotation(rotation);
    }
    adopt(std::move(built.objects), built.roots);
    return root;
}

GameObject* Scene::Instantiate(const Template& source, Transform* parent) {
    return instantiate(source, parent, nullptr, 0);
}

GameObject* Scene::Instantiate(const Template& source, Vector3 position, float rotation, Transform* parent) {
    return instantiate(source, parent, &position, rotation);
}

GameObject* Scene::Instantiate(std::string_view resourcePath, Transform* parent) {
    std::string error;
    Template t = Template::load(resourcePath, &error);
    if (!t) {
        Log::Error(error);
        return nullptr;
    }
    return Instantiate(t, parent);
}

// --- finding -----------------------------------------------------------------

GameObject* Scene::Find(std::string_view nameOrPath) const {
    std::string_view path = nameOrPath;
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& o : objects_) {
        if (o->destroyPending_ || !o->activeInHierarchy() || o->name != first) continue;
        if (slash == std::string_view::npos) {
            if (nameOrPath.front() != '/' || !o->transform().parent()) return o.get();
            continue;
        }
        if (o->transform().parent()) continue;  // a path starts at a root
        Transform* t = o->transform().Find(path.substr(slash + 1));
        if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (!o->destroyPending_ && o->CompareTag(tag) && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    FindGameObjectsWithTag(tag, found);
    return found;
}

void Scene::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& found) const {
    found.clear();
    for (auto& o : objects_)
        if (!o->destroyPending_ && o->CompareTag(tag) && o->activeInHierarchy()) found.push_back(o.get());
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> found;
    for (auto& o : objects_)
        if (!o->transform().parent()) found.push_back(o.get());
    return found;
}

// --- lifecycle ---------------------------------------------------------------

void Scene::awaken(Component& c) {
    if (c.awoken_ || c.removed_) return;
    c.awoken_ = true;
    guarded(c, "on creation", &Component::Awake);
    if (c.enabled_ && !c.enabledNotified_ && c.gameObject_->hierarchyActive_ && !c.removed_) {
        c.enabledNotified_ = true;
        ++hookStates_;
        startsPending_ = true;
        guarded(c, "on enable", &Component::OnEnable);
    }
}

void Scene::notifyEnabledChanged(Component& c) {
    ++hookStates_;
    GameObject& o = *c.gameObject_;
    if (!o.hierarchyActive_ || !c.awoken_) return;
    if (c.enabled_ && !c.enabledNotified_) {
        c.enabledNotified_ = true;
        startsPending_ = true;
        guarded(c, "on enable", &Component::OnEnable);
    } else if (!c.enabled_ && c.enabledNotified_) {
        c.enabledNotified_ = false;
        guarded(c, "on disable", &Component::OnDisable);
    }
}

void Scene::refreshActivity(GameObject& object) {
    // An object on its way out never comes back to life (a destroyed child
    // detached from an inactive parent would otherwise look active).
    bool active = object.activeInHierarchy() && !object.destroyPending();
    if (active != object.hierarchyActive_) {
        object.hierarchyActive_ = active;
        ++hookStates_;
        auto& comps = object.components_;
        if (active) {
            bool first = !object.awoken_;
            object.awoken_ = true;
            for (size_t i = 0; i < comps.size(); ++i) {
                Component& c = *comps[i];
                if (first || !c.awoken_) {
                    awaken(c);
                } else if (c.enabled_ && !c.enabledNotified_ && !c.removed_) {
                    c.enabledNotified_ = true;
                    startsPending_ = true;
                    guarded(c, "on enable", &Component::OnEnable);
                }
                if (!object.hierarchyActive_) break;  // a hook deactivated it again
            }
        } else {
            for (size_t i = 0; i < comps.size(); ++i) {
                Component& c = *comps[i];
                if (c.enabledNotified_) {
                    c.enabledNotified_ = false;
                    guarded(c, "on disable", &Component::OnDisable);
                }
            }
            Engine::current().coroutines().stopWhere(
                [&](const Component& c) { return c.gameObject_ == &object; });
        }
    }
    // Children follow (a copy: hooks may re-parent), listed on a stack shared
    // by the nested calls so that toggling an object costs no allocation.
    size_t mark = activityStack_.size();
    for (Transform* child : object.transform().children()) activityStack_.emplace_back(&child->gameObject());
    for (size_t i = mark, end = activityStack_.size(); i < end; ++i)
        if (GameObject* child = activityStack_[i]) refreshActivity(*child);
    activityStack_.resize(mark);
}

void Scene::rebuild(HookList& list) {
    list.entries.clear();
    for (size_t i = 0; i < objects_.size(); ++i) {
        const auto& comps = objects_[i]->components_;
        for (size_t k = 0; k < comps.size(); ++k)
            if (comps[k]->usesHooks(list.hook))
                list.entries.push_back({comps[k].get(), objects_[i].get(), uint32_t(i), uint32_t(k)});
    }
    list.builtAt = structure_;
    list.runnable.reserve(list.entries.size());
}

// As a walk over every object and component would run it: an object is
// skipped when it is inactive or on its way out as its turn comes, and left
// as soon as a hook deactivates it; what a hook adds is run in the same pass
// when it comes later in the order.
void Scene::runHook(HookList& list, const char* what, void (Component::*hook)()) {
    if (list.builtAt != structure_) rebuild(list);
    if (!(list.runnableAt == runState())) refilter(list, nullptr);
    for (size_t i = 0; i < list.runnable.size(); ++i) {
        HookEntry entry = list.runnable[i];
        guarded(*entry.component, what, hook);
        if (list.runnableAt == runState()) continue;
        // Something came, went, woke or slept: go on after this one's place.
        if (list.builtAt != structure_) rebuild(list);
        refilter(list, entry.owner);
        auto next = std::upper_bound(list.runnable.begin(), list.runnable.end(), entry,
                                     [](const HookEntry& a, const HookEntry& b) {
                                         return a.object != b.object ? a.object < b.object : a.index < b.index;
                                     });
        i = size_t(next - list.runnable.begin()) - 1;  // the loop's ++i lands on `next`
    }
    if (list.keptInTurn) list.runnableAt = {};  // its turn is over: the next walk leaves it out
}

// An object is passed over when it is inactive or on its way out as its turn
// comes; the one whose turn it is (`inTurn`) is left only once a hook
// deactivates it, so its later components still run after it is marked for
// destruction.
void Scene::refilter(HookList& list, const GameObject* inTurn) {
    list.runnable.clear();
    list.keptInTurn = inTurn && inTurn->destroyPending_;
    for (const HookEntry& entry : list.entries) {
        const GameObject* o = entry.owner;
        if ((o->destroyPending_ && o != inTurn) || !o->hierarchyActive_) continue;
        const Component& c = *entry.component;
        if (!c.enabled_ || !c.enabledNotified_ || c.removed_ || !c.started_) continue;
        list.runnable.push_back(entry);
    }
    list.runnableAt = runState();
}

void Scene::runFixedUpdates() { runHook(fixedUpdates_, "physics step", &Component::FixedUpdate); }

// Walks only while some component may still be waiting for its first update
// (one was added or enabled since the last walk).
void Scene::runStarts() {
    if (!startsPending_) return;
    startsPending_ = false;
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (o->destroyPending_ || !o->hierarchyActive_) continue;
        for (size_t k = 0; k < o->components_.size(); ++k) {
            Component& c = *o->components_[k];
            if (c.started_ || !c.enabled_ || !c.enabledNotified_ || c.removed_) continue;
            c.started_ = true;
            ++hookStates_;
            if (c.usesHooks(kHookStart)) guarded(c, "first update", &Component::Start);
            if (!o->hierarchyActive_) break;
        }
    }
}

void Scene::runUpdates() { runHook(updates_, "frame update", &Component::Update); }
void Scene::runLateUpdates() { runHook(lateUpdates_, "late update", &Component::LateUpdate); }

// --- destroying --------------------------------------------------------------

void Scene::destroy(GameObject* object, float delay) {
    if (!object) return;
    if (delay > 0) {
        delayedDestroy_.push_back({object, Time::time() + double(delay)});
        return;
    }
    if (object->destroyPending_) return;
    object->markDestroyPending();
    destroyQueue_.emplace_back(object);
}

void Scene::destroy(Component* component) {
    if (!component || component->removed_) return;
    component->removed_ = true;
    ++hookStates_;
    hierarchyChanged();
    componentDestroyQueue_.emplace_back(component);
}

void Scene::destroyNow(GameObject& object) {
    // The subtree, parents before children.
    std::vector<GameObject*> subtree{&object};
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* child : subtree[i]->transform().children()) subtree.push_back(&child->gameObject());
    std::unordered_set<const GameObject*> doomed(subtree.begin(), subtree.end());
    Engine::current().coroutines().stopWhere(
        [&](const Component& c) { return doomed.count(&c.gameObject()) > 0; });
    for (GameObject* o : subtree) {
        o->markDestroyPending();
        for (size_t k = 0; k < o->components_.size(); ++k) {
            Component& c = *o->components_[k];
            if (c.enabledNotified_) {
                c.enabledNotified_ = false;
                guarded(c, "on disable", &Component::OnDisable);
            }
            if (c.awoken_) guarded(c, "on destruction", &Component::OnDestroy);
            Engine::current().cancelInvokes(c);
        }
        o->hierarchyActive_ = false;
        ++hookStates_;
    }
    object.transform().SetParent(nullptr, true);
    std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& o) { return doomed.count(o.get()) > 0; });
    structureChanged();
}

void Scene::processDestroyed() {
    double now = Time::time();
    for (size_t i = 0; i < delayedDestroy_.size();) {
        if (now >= delayedDestroy_[i].due) {
            if (GameObject* o = delayedDestroy_[i].object) destroy(o, 0);
            delayedDestroy_.erase(delayedDestroy_.begin() + long(i));
        } else {
            ++i;
        }
    }
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& ref : components) {
        Component* c = ref;
        if (!c) continue;
        Engine::current().coroutines().stopAllOf(*c);
        if (c->enabledNotified_) {
            c->enabledNotified_ = false;
            ++hookStates_;
            guarded(*c, "on disable", &Component::OnDisable);
        }
        if (c->awoken_) guarded(*c, "on destruction", &Component::OnDestroy);
        Engine::current().cancelInvokes(*c);
        c->gameObject().eraseComponent(c);
    }
    // Destruction hooks may destroy more; keep going until nothing is left.
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : queue)
            if (GameObject* o = ref) destroyNow(*o);
    }
}

// --- scene loading -----------------------------------------------------------

bool Scene::load(std::string_view sceneName, std::string* error) {
    BuildResult built = SceneBuilder::buildScene(sceneName, *this);
    if (!built.error.empty()) {
        if (error) *error = built.error;
        return false;
    }
    for (GameObject* root : roots())
        if (!root->persistent_) destroy(root, 0);
    processDestroyed();
    delayedDestroy_.erase(std::remove_if(delayedDestroy_.begin(), delayedDestroy_.end(),
                                         [](const Delayed& d) { return !d.object; }),
                          delayedDestroy_.end());
    name_ = std::string(sceneName);
    buildIndex_ = ProjectSettings::get().sceneIndex(sceneName);
    // The instances the scene's hooks create count towards its load.
    NestingLevel nesting(instantiating_);
    createdInLoad_ = built.objects.size();
    refusedInLoad_ = false;
    adopt(std::move(built.objects), built.roots);
    return true;
}

void Scene::unloadAll() {
    if (!Engine::exists()) {
        objects_.clear();
        structureChanged();
        return;
    }
    for (GameObject* root : roots()) destroy(root, 0);
    processDestroyed();
    delayedDestroy_.clear();
}

}  // namespace flail
