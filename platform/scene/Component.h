#pragma once
// Behaviour attached to a scene object. The engine calls the hooks below at
// fixed points of the object's life; a component overrides the ones it needs.
#include <string>
#include <string_view>

#include "platform/core/Coroutine.h"
#include "platform/scene/GameObject.h"
#include "platform/core/Object.h"

namespace flail {

class Collider2D;
struct Collision2D;
struct TypeInfo;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const { return gameObject_->transform(); }
    const std::string& name() const { return gameObject_->name; }
    const std::string& tag() const { return gameObject_->tag(); }
    bool CompareTag(std::string_view t) const { return gameObject_->CompareTag(t); }
    const TypeInfo* type() const { return type_; }
    // Whether its type overrides any of these hooks (HookBits).
    bool usesHooks(uint32_t hooks) const { return (hooks_ & hooks) != 0; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

    // --- lifecycle hooks ---------------------------------------------------
    virtual void Awake() {}        // on creation: once, when the object is first active
    virtual void OnEnable() {}
    virtual void Start() {}        // on first update: once, before the first Update, when enabled
    virtual void Update() {}       // each frame
    virtual void LateUpdate() {}   // late each frame
    virtual void FixedUpdate() {}  // each physics step
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Physics callbacks reach the components of active objects even when the
    // component itself is disabled; they arrive after the physics step.
    virtual void OnCollisionEnter2D(Collision2D&) {}
    virtual void OnCollisionStay2D(Collision2D&) {}
    virtual void OnCollisionExit2D(Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}

    // --- timed sequences ---------------------------------------------------
    Coroutine StartCoroutine(Task task);
    // By registered operation name (an operation returning Task).
    Coroutine StartCoroutine(std::string_view operation);
    void StopCoroutine(const Coroutine& c);
    void StopAllCoroutines();
    // Calls an own registered operation after scaled seconds.
    void Invoke(std::string_view operation, float delay);
    void CancelInvoke();
    bool IsInvoking() const;

    // --- shortcuts to the object -------------------------------------------
    template <class T> T* GetComponent() const { return gameObject_->GetComponent<T>(); }
    template <class T> T* GetComponentInParent(bool inactive = false) const {
        return gameObject_->GetComponentInParent<T>(inactive);
    }
    template <class T> T* GetComponentInChildren(bool inactive = false) const {
        return gameObject_->GetComponentInChildren<T>(inactive);
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool inactive = false) const {
        return gameObject_->GetComponentsInChildren<T>(inactive);
    }

    // --- engine-internal notifications (physics and rendering use them) ----
    virtual void onLayerChanged() {}
    virtual void onHierarchyChanged() {}

private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
    const TypeInfo* type_ = nullptr;
    uint32_t hooks_ = kAllHooks;    // the hooks its type overrides
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledNotified_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool removed_ = false;          // Destroy(component) called
};

// Destroys an object (with its children) or a component at the end of the
// frame, or after `delay` scaled seconds.
void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component);
// Keeps a root object alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace flail
