#pragma once
// What a ray or sphere cast reports, and whether casts see trigger volumes.
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction : int {
    UseGlobal = 0,  // follow Physics::queriesHitTriggers() (true unless changed)
    Ignore = 1,
    Collide = 2,
};

struct RaycastHit {
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;  // the body the collider moves with; empty for a static collider
    // The rigid body's transform when there is one, else the collider's.
    Ref<Transform> transform;
    Vector3 point{0, 0, 0};   // on the collider's surface, world space
    Vector3 normal{0, 0, 0};  // surface normal at the point, unit length
    float distance = 0;       // from the cast's origin to the point (sphere casts: to the sphere's centre at impact)
};

}  // namespace engine
