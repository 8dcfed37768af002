#include "platform/physics/ExternalVelocity.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vector3 ExternalVelocity::Step(float dt) {
    Vector3 now = velocity;
    if (dt > 0) velocity *= std::exp(-std::max(drag, 0.0f) * dt);
    if (math::Length(velocity) < 0.01f) velocity = Vector3(0);
    return now;
}

}  // namespace engine
