#pragma once
// One wheel of a Vehicle, as designers set it in a template.
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {

class Transform;

struct VehicleWheel {
    Vector3 position{0, 0, 0};  // top of the suspension, in the vehicle's frame
    float radius = 0.35f;       // m
    bool steered = false;
    bool driven = false;
    bool handbrake = false;     // the handbrake locks this wheel
    Ref<Transform> visual;      // placed at the wheel centre, turned by steering and rolling
};

}  // namespace engine
