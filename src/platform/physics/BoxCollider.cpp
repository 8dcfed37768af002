/*
 * Keeps a box's edge lengths and supplies them as a collision shape and, unless the collider is a
 * trigger, as walkable nav mesh geometry.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/engine/Transform.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshGeometry.h"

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

void BoxCollider::CollectNavMeshGeometry(NavMeshGeometry& out) const {
    if (isTrigger()) return;
    out.AddBox(transform().localToWorldMatrix(), center(), boxSize, NavMesh::Walkable);
}

}  // namespace engine
