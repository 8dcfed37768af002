/*
 * Keeps a capsule's radius, height and axis and packs them into a ColliderShape; each setter
 * stores its value before calling ShapeChanged, so Shape() is already up to date.
 */
#include "platform/physics/CapsuleCollider.h"

namespace engine {

void CapsuleCollider::SetRadius(float value) {
    capsuleRadius = value;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    capsuleHeight = value;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int value) {
    axis = value;
    ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.radius = capsuleRadius;
    shape.height = capsuleHeight;
    shape.direction = axis;
    return shape;
}

}  // namespace engine
