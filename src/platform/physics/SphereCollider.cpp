/*
 * Stores a sphere's radius and describes it unscaled; a change is announced through ShapeChanged
 * so dependents can react.
 */
#include "platform/physics/SphereCollider.h"

namespace engine {

void SphereCollider::SetRadius(float value) {
    sphereRadius = value;
    ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.radius = sphereRadius;
    return shape;
}

}  // namespace engine
