#pragma once
// Small blocks handed out again once given back: timed sequences start and end
// many times a second in a fight, and their frames and states come from here
// instead of the heap. Blocks are kept by size class (64-byte steps up to
// 4 KiB; bigger ones go to the heap) and never returned to the system, so the
// pool holds what the busiest moment needed. Main thread only, like the rest
// of the engine.
#include <cstddef>

namespace flail::pool {

void* allocate(std::size_t size);
void release(void* block, std::size_t size) noexcept;

// For the standard containers and std::allocate_shared.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(pool::allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { pool::release(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const { return true; }
};

}  // namespace flail::pool
