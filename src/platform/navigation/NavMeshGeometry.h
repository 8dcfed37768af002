#pragma once
// World-space triangles collected from the scene for a nav mesh bake, each
// tagged with an area index. Geometry providers append to it; the bake and
// the cache key (Hash) read it.
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

class NavMeshGeometry {
public:
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, int area);
    // A box of `size` around `center` in the space of `localToWorld` (scale and
    // rotation included), faces wound outwards whatever the sign of the scale.
    void AddBox(const Matrix4& localToWorld, const Vector3& center, const Vector3& size, int area);
    // Gives every triangle from `firstTriangle` on the area `area` (overrides).
    void SetAreaFrom(size_t firstTriangle, int area);
    // Appends another collection's triangles.
    void Append(const NavMeshGeometry& other);

    size_t TriangleCount() const { return areas.size(); }
    const std::vector<float>& Vertices() const { return vertices; }  // x, y, z per vertex
    const std::vector<int>& Indices() const { return indices; }      // three per triangle
    const std::vector<int>& Areas() const { return areas; }          // one per triangle
    bool Empty() const { return areas.empty(); }
    // Axis-aligned bounds; false when empty.
    bool Bounds(Vector3& min, Vector3& max) const;
    // Stable 64-bit hash of every vertex, index and area, for cache validation.
    uint64_t Hash() const;

private:
    int AddVertex(const Vector3& v);

    std::vector<float> vertices;
    std::vector<int> indices;
    std::vector<int> areas;
};

}  // namespace engine
