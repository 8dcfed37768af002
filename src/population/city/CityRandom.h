#pragma once
// The city's own deterministic generator: the same seed gives the same city
// on every compiler and library (std distributions are not portable, the
// mt19937 sequence is).
#include <cstdint>
#include <random>

namespace game {

class CityRandom {
public:
    explicit CityRandom(uint32_t seed) : engine(seed) {}
    // Uniform in [0, 1).
    float Value() { return static_cast<float>(engine() >> 8) * (1.0f / 16777216.0f); }
    float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }
    // Uniform integer in [lo, hi).
    int Range(int lo, int hi) { return hi <= lo ? lo : lo + static_cast<int>(engine() % static_cast<uint32_t>(hi - lo)); }
    bool Chance(float p) { return Value() < p; }

private:
    std::mt19937 engine;
};

}  // namespace game
