/*
 * Draws every number from one process-wide 64-bit state, which next advances on each call. The
 * sequence therefore depends on the order of calls across all users, and an added draw shifts
 * every later result.
 */
#include "platform/core/Random.h"

#include "platform/core/internal/EngineState.h"

namespace flail {
namespace {
// splitmix64 seeding a xorshift64*: small, fast and the same on every platform.
constexpr uint64_t kStartState = 0x853c49e6748fea9bULL;
uint64_t g_state = kStartState;

uint64_t next() {
    g_state ^= g_state >> 12;
    g_state ^= g_state << 25;
    g_state ^= g_state >> 27;
    return g_state * 0x2545F4914F6CDD1DULL;
}
}  // namespace

void Random::seed(uint64_t seed) {
    uint64_t z = seed + 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    // Setting the lowest bit keeps the state non-zero; from zero, the shifts and xors in next
    // would yield zero forever.
    g_state = (z ^ (z >> 31)) | 1;
}

void internal::resetRandom() { g_state = kStartState; }

int Random::Range(int minInclusive, int maxExclusive) {
    // Returns without a draw, so an empty range leaves the sequence where it was.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting, because the span between distant int limits can overflow an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(next() % span));
}

// Keeps the top 24 bits and divides by their largest value, so both 0 and 1 can occur.
float Random::value() { return static_cast<float>((next() >> 40) / double((1ULL << 24) - 1)); }

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace flail
