#pragma once
// Hooks: what a lower folder tells a higher one goes through a std::function
// that the higher one registers; `tell` runs it when one is registered.
#include <functional>
#include <utility>

namespace flail {

template <class... Args, class... Given>
void tell(const std::function<void(Args...)>& hook, Given&&... args) {
    if (hook) hook(std::forward<Given>(args)...);
}

}  // namespace flail
