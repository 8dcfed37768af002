#pragma once
// What a collision callback receives. Built for each side of a contact: the
// "other" fields name the collider that was hit, normals point from the other
// collider towards this one (the surface normal of what was hit).
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float separation = 0;  // negative while the shapes overlap
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

struct Collision {
    Ref<Collider> collider;      // the other collider
    Ref<Rigidbody> rigidbody;    // the body it moves with; empty for a static collider
    Ref<GameObject> gameObject;  // the other collider's object
    // The other rigid body's transform when there is one, else the other collider's.
    Ref<Transform> transform;
    // The other body's velocity minus this one's, in m/s, as they were when
    // the contact began (before the step resolved it).
    Vector3 relativeVelocity{0, 0, 0};
    // Total impulse the solver applied on this side, N*s; zero on exit.
    Vector3 impulse{0, 0, 0};
    std::vector<ContactPoint> contacts;  // empty on exit

    int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace engine
