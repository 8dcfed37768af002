#include "platform/engine/Random.h"

#include <algorithm>

namespace engine {

uint64_t Random::Below(uint64_t bound) {
    if (bound == 0) return 0;
    // Values below 2^64 mod bound would make the low residues more likely;
    // reject them so every residue has the same number of preimages.
    const uint64_t threshold = (0 - bound) % bound;
    uint64_t r = engine();
    while (r < threshold) r = engine();
    return r % bound;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(Below(span)));
}

float Random::UnitFromBits(uint32_t bits24) {
    // Both operands are exact floats and the division is correctly rounded, so
    // the result is the same everywhere and never exceeds 1.
    return static_cast<float>(bits24 & UnitSteps) / static_cast<float>(UnitSteps);
}

float Random::Value() { return UnitFromBits(static_cast<uint32_t>(engine() >> 40)); }

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (math::SqrLength(p) <= 1) return p;
    }
}

float Random::Range(float minInclusive, float maxInclusive) {
    return MapToRange(minInclusive, maxInclusive, Value());
}

float Random::MapToRange(float a, float b, float unit) {
    const double t = unit;
    const double da = a;
    const double db = b;
    // t (a float, as Value() gives) has 24 significant bits and so do a and b,
    // so t * a and t * b are exact in double: the result does not depend on
    // whether the compiler fuses the multiply-adds. t = 0 gives exactly a and
    // t = 1 exactly b, where the form a + (b - a) * t could miss b by a rounding.
    const double v = (da - t * da) + t * db;
    const float lo = std::min(a, b);
    const float hi = std::max(a, b);
    return std::clamp(static_cast<float>(v), lo, hi);
}

}  // namespace engine
