#pragma once
// The frame clock. Game time is scaled by timeScale; real time is not.
// Windowed, real time comes from the system clock; headless, every frame
// advances it by a fixed step, so a run with the same input is repeatable.
#include <cstdint>

namespace engine {

struct Clock {
    float time = 0;               // game seconds since the world started
    float deltaTime = 0;          // game seconds of this frame (fixedDeltaTime inside FixedUpdate)
    float unscaledTime = 0;       // real seconds since the world started
    float unscaledDeltaTime = 0;  // real seconds of this frame
    float fixedDeltaTime = 0.02f; // game seconds of one physics step
    float fixedTime = 0;          // game time at the start of the current/last fixed step
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;  // cap on one frame's game step, so a stall cannot explode physics
    uint64_t frameCount = 0;
    // The same times kept in double, so long runs and waits do not drift.
    double timeExact = 0;
    double unscaledTimeExact = 0;
    bool inFixedStep = false;
};

}  // namespace engine
