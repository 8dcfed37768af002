#include "platform/graphics/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/graphics/MeshFilter.h"

namespace engine {

Vector3 MeshRenderer::LocalHalfExtents() const {
    float r = std::fabs(radius);
    switch (shape) {
        case MeshShape::Box: return glm::abs(size) * 0.5f;
        case MeshShape::Sphere: return Vector3(r);
        case MeshShape::Capsule: return Vector3(r, std::max(std::fabs(height) * 0.5f, r), r);
        case MeshShape::Cylinder: return Vector3(r, std::fabs(height) * 0.5f, r);
        case MeshShape::Plane: return Vector3(std::fabs(size.x) * 0.5f, 0, std::fabs(size.z) * 0.5f);
        case MeshShape::Convex: {
            Vector3 extent(0);
            for (const Vector3& p : points) extent = glm::max(extent, glm::abs(p));
            return extent;
        }
        case MeshShape::Mesh: {
            Vector3 extent(0);
            if (auto* filter = GetComponent<MeshFilter>())
                if (auto mesh = filter->sharedMesh())
                    for (const MeshVertex& v : mesh->vertices) extent = glm::max(extent, glm::abs(v.position));
            return extent;
        }
    }
    return Vector3(0.5f);
}

Vector3 MeshRenderer::WorldCenter() const { return transform().TransformPoint(center); }

Vector3 MeshRenderer::WorldHalfExtents() const {
    // The rotated box's extents are bounded by its diagonal on every axis.
    Vector3 scaled = LocalHalfExtents() * glm::abs(transform().lossyScale());
    // A unit cube at scale 1 gives 0.866 on each axis, its centre-to-corner distance.
    return Vector3(glm::length(scaled));
}

}  // namespace engine
