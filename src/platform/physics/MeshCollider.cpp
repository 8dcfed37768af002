/*
 * Stores the hull points and the convex flag, passes changes on through ShapeChanged and describes
 * both in Shape.
 */
#include "platform/physics/MeshCollider.h"

namespace engine {

void MeshCollider::SetVertices(std::vector<Vector3> value) {
    points = std::move(value);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool value) {
    convexFlag = value;
    ShapeChanged();
}

ColliderShape MeshCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::ConvexMesh;
    // Borrowed, not copied: the shape is usable only while this collider lives.
    shape.vertices = &points;
    shape.convex = convexFlag;
    return shape;
}

}  // namespace engine
