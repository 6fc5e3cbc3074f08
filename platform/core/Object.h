#pragma once
// Base of everything the engine owns (scene objects, components), and Ref<T>,
// the reference that game code holds to them. The engine owns and frees
// objects; a Ref turns empty once its target is gone, so a stale reference
// reads as "nothing there" instead of pointing into freed memory.
#include <memory>
#include <stdexcept>
#include <string>

namespace flail {

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // Shared with every Ref to this object; it expires when the object is freed.
    const std::shared_ptr<int>& lifeToken() const { return token_; }

private:
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

// Thrown when code uses an empty or stale reference. The engine catches it
// around every hook and timed sequence, logs it and stops only that operation.
class MissingReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) token_ = target->lifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return token_.expired() ? nullptr : ptr_; }
    operator T*() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* p = get();
        if (!p) throw MissingReference("use of an empty or destroyed reference");
        return p;
    }
    T& operator*() const { return *operator->(); }
    // The pointer overload is a template so that a pointer argument matches it
    // exactly; otherwise it would tie with the built-in pointer comparison.
    bool operator==(const Ref& o) const { return get() == o.get(); }
    template <class U>
    bool operator==(U* o) const { return get() == o; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<int> token_;
};

}  // namespace flail
