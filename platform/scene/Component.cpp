/*
 * Passes a component's requests on to whoever holds the state: coroutines and delayed calls to the
 * current Engine, enabling and destruction to the object's Scene.
 */
#include "platform/scene/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/core/internal/CoroutineScheduler.h"

namespace flail {

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag must be set before this call, as the scene reads it to choose between OnEnable and
    // OnDisable.
    if (gameObject_ && gameObject_->scene()) gameObject_->scene()->notifyEnabledChanged(*this);
}

Coroutine Component::StartCoroutine(Task task) {
    return Engine::current().coroutines().start(*this, std::move(task));
}

Coroutine Component::StartCoroutine(std::string_view operation) {
    if (type_) {
        auto it = type_->sequences.find(std::string(operation));
        if (it != type_->sequences.end()) return StartCoroutine(it->second(*this));
    }
    Log::Warning("no sequence \"" + std::string(operation) + "\" on " + name());
    // Callers may hand this null to StopCoroutine, which ignores it.
    return nullptr;
}

void Component::StopCoroutine(const Coroutine& c) {
    // A handle started by another component is left running.
    if (c && c->owner == this) Engine::current().coroutines().stop(c);
}

void Component::StopAllCoroutines() { Engine::current().coroutines().stopAllOf(*this); }

void Component::Invoke(std::string_view operation, float delay) {
    Engine::current().invokeLater(*this, std::string(operation), delay);
}

void Component::CancelInvoke() { Engine::current().cancelInvokes(*this); }
bool Component::IsInvoking() const { return Engine::current().isInvoking(*this); }

void Destroy(GameObject* object, float delay) {
    // Without a delay this marks and queues the object; Scene::processDestroyed deletes it later.
    if (object && object->scene()) object->scene()->destroy(object, delay);
}

void Destroy(Component* component) {
    if (component && component->gameObject().scene()) component->gameObject().scene()->destroy(component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Scene::load checks persistence on roots alone, so passing a child keeps its whole tree.
    Transform* root = object->transform().root();
    root->gameObject().setPersistent(true);
}

}  // namespace flail
