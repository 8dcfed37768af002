#pragma once
// A velocity pushed onto a body from outside (a hit's knock-back, a blast)
// for code that sets the body's velocity itself every step, as root-motion
// locomotion does. Such code adds Step(dt) to the velocity it sets instead of
// overwriting the push, and the push dies away on its own.
//
// The push decays exponentially at `drag` per second (a velocity change v
// travels v / drag in all): a character is shoved and stands again, rather
// than sliding on like a free body. Below 1 cm/s it is dropped.
#include "platform/engine/Math.h"

namespace engine {

class ExternalVelocity {
public:
    float drag = 4;  // 1/s

    // An impulse (N s) on a body of `mass` kg; a mass not above 0 counts as 1.
    void AddImpulse(const Vector3& impulse, float mass) { AddVelocityChange(impulse / (mass > 0 ? mass : 1.0f)); }
    void AddVelocityChange(const Vector3& change) { velocity += change; }
    // The push to add to this step's velocity, then decayed over dt seconds.
    Vector3 Step(float dt);
    Vector3 Current() const { return velocity; }
    void Clear() { velocity = Vector3(0); }

private:
    Vector3 velocity{0};
};

}  // namespace engine
