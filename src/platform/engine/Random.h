#pragma once
// The engine's seeded random generator. The World owns one; gameplay code asks
// it, never std::rand or a device. The same seed gives the same sequence on
// every run, compiler and standard library:
// - raw bits come from std::mt19937_64, whose output the standard fixes
//   bit for bit (its 10000th value from the default seed is pinned in the tests);
// - the mapping to ranges is ours. The std distributions were rejected because
//   libstdc++, libc++ and MSVC implement them differently, so the same seed
//   would give different games.
// Not thread-safe; one generator per thread if ever needed.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>

#include "platform/engine/Math.h"

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 12345) : engine(seed) {}

    // Restarts the sequence; Seed(s) then gives what Random(s) gives.
    void Seed(uint64_t seed) { engine.seed(seed); }

    // Uniform in [minInclusive, maxExclusive): the upper bound is never returned.
    // Returns minInclusive when maxExclusive <= minInclusive (and draws nothing).
    int Range(int minInclusive, int maxExclusive);

    // Uniform over the 2^24 steps between the bounds, BOTH ends included
    // (Range(a, b) is a + (b - a) * Value(), computed so that Value() 0 gives
    // exactly a and 1 gives exactly b). Bounds may come in either order: the
    // result always lies between them. Bounds must be finite.
    float Range(float minInclusive, float maxInclusive);

    // Uniform in [0, 1], both ends included: UnitFromBits of 24 fresh bits.
    float Value();

    // Uniform in [0, bound) without bias (rejection sampling); 0 when bound is 0.
    uint64_t Below(uint64_t bound);

    // 64 raw bits.
    uint64_t Bits() { return engine(); }

    // Uniform inside the ball of radius 1 around the origin (rejection
    // sampling from the enclosing cube, so no direction is favoured).
    Vector3 InsideUnitSphere();

    // In-place Fisher-Yates shuffle of [first, last) with this generator; every
    // permutation is equally likely. Draws n - 1 values for n elements.
    template <class It> void Shuffle(It first, It last) {
        using Diff = typename std::iterator_traits<It>::difference_type;
        auto n = static_cast<uint64_t>(std::distance(first, last));
        for (uint64_t i = n; i > 1; --i) {
            uint64_t j = Below(i);  // 0 <= j <= i - 1
            std::iter_swap(std::next(first, static_cast<Diff>(i - 1)), std::next(first, static_cast<Diff>(j)));
        }
    }

    // The mapping behind Value(): k / (2^24 - 1) for k in [0, 2^24 - 1] (higher
    // bits are ignored), so 0 maps to exactly 0.0f and 2^24 - 1 to exactly 1.0f;
    // each step is exact in float arithmetic.
    static float UnitFromBits(uint32_t bits24);
    static constexpr uint32_t UnitSteps = (1u << 24) - 1;
    // The mapping behind Range(float, float): `unit` (in [0, 1]) 0 gives exactly
    // a, 1 exactly b, and the result always lies between a and b.
    static float MapToRange(float a, float b, float unit);

private:
    std::mt19937_64 engine;
};

}  // namespace engine
