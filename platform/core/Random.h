#pragma once
// The game's one random source; --seed makes runs repeatable.
#include <cstdint>

namespace flail {

class Random {
public:
    static void seed(uint64_t seed);
    // Uniform integer in [minInclusive, maxExclusive); min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [min, max].
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // [0, 1]
};

}  // namespace flail
