#pragma once
// The baked nav mesh as plain triangles (polygons fanned, world space), with
// the area index of each triangle.
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

struct NavMeshTriangulation {
    std::vector<Vector3> vertices;
    std::vector<int> indices;  // three per triangle
    std::vector<int> areas;    // one per triangle
};

}  // namespace engine
