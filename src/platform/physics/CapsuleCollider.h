#pragma once
// A capsule around `center` along `direction` (0 = X, 1 = Y, 2 = Z) of total
// length `height` (caps included) and `radius`. A height below two radii
// makes a sphere. The scale of the axis scales the height, the larger of the
// other two the radius. Bad values (negative, not finite, a direction
// outside 0..2) are logged and replaced by safe ones.
#include "platform/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    float radius() const { return capsuleRadius; }
    void SetRadius(float value);
    float height() const { return capsuleHeight; }
    void SetHeight(float value);
    int direction() const { return axis; }
    void SetDirection(int value);

    ColliderShape Shape() const override;

private:
    friend void RegisterPhysicsComponents(TypeRegistry& registry);
    float capsuleRadius = 0.5f;
    float capsuleHeight = 2;
    int axis = 1;
};

}  // namespace engine
