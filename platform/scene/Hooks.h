#pragma once
// Which of the per-frame and contact hooks a component type overrides, found
// from its declarations when the type is added: the scene calls a hook only
// on the components whose type overrides it.
#include <cstdint>
#include <type_traits>

namespace flail {

class Component;
class Collider2D;
struct Collision2D;

enum HookBits : uint32_t {
    kHookStart = 1u << 0,
    kHookUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookFixedUpdate = 1u << 3,
    kHookContacts = 1u << 4,  // any of the collision and trigger callbacks
    // Each contact callback on its own, so physics builds only reports someone takes.
    kHookCollisionEnter = 1u << 5,
    kHookCollisionStay = 1u << 6,
    kHookCollisionExit = 1u << 7,
    kHookTriggerEnter = 1u << 8,
    kHookTriggerStay = 1u << 9,
    kHookTriggerExit = 1u << 10,
    kAllHooks = ~0u,          // a type of unknown make: every hook is called
};

template <class T>
constexpr uint32_t hooksOf() {
    using Plain = void (Component::*)();
    using OnCollision = void (Component::*)(Collision2D&);
    using OnTrigger = void (Component::*)(Collider2D&);
    uint32_t hooks = 0;
    if constexpr (!std::is_same_v<decltype(&T::Start), Plain>) hooks |= kHookStart;
    if constexpr (!std::is_same_v<decltype(&T::Update), Plain>) hooks |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Plain>) hooks |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Plain>) hooks |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter2D), OnCollision>) hooks |= kHookCollisionEnter;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionStay2D), OnCollision>) hooks |= kHookCollisionStay;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionExit2D), OnCollision>) hooks |= kHookCollisionExit;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter2D), OnTrigger>) hooks |= kHookTriggerEnter;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay2D), OnTrigger>) hooks |= kHookTriggerStay;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit2D), OnTrigger>) hooks |= kHookTriggerExit;
    if (hooks & (kHookCollisionEnter | kHookCollisionStay | kHookCollisionExit | kHookTriggerEnter |
                 kHookTriggerStay | kHookTriggerExit))
        hooks |= kHookContacts;
    return hooks;
}

}  // namespace flail
