/*
 * Serves small blocks from one free list per size class and falls back to the heap when a list is
 * empty or the block is too big. The class is worked out from the size and not stored, so
 * release() must get the size that allocate() was given.
 */
#include "platform/core/BlockPool.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A block back in the pool is poisoned, so a use after release is still caught.
#define FLAIL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define FLAIL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define FLAIL_POISON(p, n) ((void)(p), (void)(n))
#define FLAIL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace flail::pool {
namespace {

constexpr std::size_t kStep = 64, kClasses = 64;  // up to 4 KiB

struct FreeBlock {
    FreeBlock* next;
};
FreeBlock* g_free[kClasses] = {};

// Sizes 1 to 64 give class 0, 65 gives 1 and 4096 gives 63; 4097 gives 64, which goes to the heap.
// Size 0 would wrap around, so callers raise it to 1.
std::size_t classOf(std::size_t size) { return (size + kStep - 1) / kStep - 1; }

}  // namespace

void* allocate(std::size_t size) {
    if (size == 0) size = 1;
    std::size_t c = classOf(size);
    if (c >= kClasses) return ::operator new(size);
    if (FreeBlock* b = g_free[c]) {
        FLAIL_UNPOISON(b, (c + 1) * kStep);
        g_free[c] = b->next;
        return b;
    }
    // Takes the full class size, so the block fits any later request of its class.
    return ::operator new((c + 1) * kStep);
}

void release(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size == 0) size = 1;
    std::size_t c = classOf(size);
    if (c >= kClasses) {
        ::operator delete(block);
        return;
    }
    auto* b = static_cast<FreeBlock*>(block);
    b->next = g_free[c];
    g_free[c] = b;
    // The link at the front stays readable for the free list; only the rest is poisoned.
    FLAIL_POISON(reinterpret_cast<char*>(b) + sizeof(FreeBlock), (c + 1) * kStep - sizeof(FreeBlock));
}

}  // namespace flail::pool
