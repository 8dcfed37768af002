#pragma once
// How Rigidbody::AddForce and AddTorque read their vector. Values are the
// ones scene files and event lists use.
namespace engine {

enum class ForceMode : int {
    Force = 0,           // N, applied over the next physics step, mass matters
    Impulse = 1,         // N*s, at once, mass matters
    VelocityChange = 2,  // m/s, at once, mass ignored
    Acceleration = 5,    // m/s^2, applied over the next physics step, mass ignored
};

}  // namespace engine
