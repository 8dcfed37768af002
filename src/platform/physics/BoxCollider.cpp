#include "platform/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& value) {
    // Stored first, so Shape() already returns the new size when ShapeChanged runs.
    boxSize = value;
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.size = boxSize;
    return shape;
}

}  // namespace engine
