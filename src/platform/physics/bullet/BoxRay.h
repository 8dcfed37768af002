#pragma once
// Exact ray against a box collision object (slab test in the box's frame).
// Bullet's iterative convex ray tests drift by centimetres on boxes hundreds
// of metres long (a city's ground tiles and roads): a ray starting a few
// centimetres above such a box can miss it. Every ray query that meets a box
// uses this instead.
#include <LinearMath/btVector3.h>

class btCollisionObject;

namespace engine::bullet {

// Whether the segment from..to enters the object's box shape (margin
// included); fraction along the segment and the world normal of the face it
// enters. A segment starting inside the box has no face to enter: false.
// The object's shape must be a btBoxShape.
bool RayBox(const btCollisionObject& object, const btVector3& from, const btVector3& to, btScalar& fraction,
            btVector3& normal);

}  // namespace engine::bullet
