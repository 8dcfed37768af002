#pragma once
// Triangles on the CPU: positions with normals, indexed, counter-clockwise
// seen from outside. What the renderer uploads; built by PrimitiveMeshes.
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle

    bool Empty() const { return indices.empty(); }
    // Enclosed volume by the divergence theorem (exact for a closed mesh).
    float Volume() const;
};

}  // namespace engine
