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
    struct Entry {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;  // from the component to its T part
        bool is = false;
    };
    thread_local Entry cache[16];
    const std::type_info* type = &typeid(*c);
    Entry& e = cache[(reinterpret_cast<std::uintptr_t>(type) >> 4) & 15];
    if (e.type != type) {
        T* t = dynamic_cast<T*>(c);
        e.type = type;
        e.is = t != nullptr;
        e.offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0;
        return t;
    }
    return e.is ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + e.offset) : nullptr;
}

}  // namespace flail
