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
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter2D), OnCollision> ||
                  !std::is_same_v<decltype(&T::OnCollisionStay2D), OnCollision> ||
                  !std::is_same_v<decltype(&T::OnCollisionExit2D), OnCollision> ||
                  !std::is_same_v<decltype(&T::OnTriggerEnter2D), OnTrigger> ||
                  !std::is_same_v<decltype(&T::OnTriggerStay2D), OnTrigger> ||
                  !std::is_same_v<decltype(&T::OnTriggerExit2D), OnTrigger>)
        hooks |= kHookContacts;
    return hooks;
}

}  // namespace flail
