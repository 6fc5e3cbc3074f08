#pragma once
// dynamic_cast for components, remembered per most-derived type: the scene's
// lookups (GetComponent and its kin) run thousands of times a frame, and the
// answer of a cast depends on nothing but the object's type.
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace flail {

template <class T, class C>
T* componentCast(C* c) {
    if (!c) return nullptr;
    constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
    struct Entry {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;  // from the component to its T part, or kNotA
    };
    // A fighter's parts carry a few dozen types between them.
    constexpr std::size_t kEntries = 32;
    thread_local Entry cache[kEntries];
    const std::type_info* type = &typeid(*c);
    auto key = reinterpret_cast<std::uintptr_t>(type);
    Entry& e = cache[((key >> 3) ^ (key >> 9)) % kEntries];
    if (e.type != type) {
        T* t = dynamic_cast<T*>(c);
        e.type = type;
        e.offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNotA;
        return t;
    }
    return e.offset == kNotA ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + e.offset);
}

}  // namespace flail
