#pragma once
// A sphere of `radius` around `center`; the object's largest scale axis
// scales it. A negative or non-finite radius is logged and replaced by 1 mm.
#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius() const { return sphereRadius; }
    void SetRadius(float value);

    ColliderShape Shape() const override;

private:
    friend void RegisterPhysicsComponents(TypeRegistry& registry);
    float sphereRadius = 0.5f;
};

}  // namespace engine
