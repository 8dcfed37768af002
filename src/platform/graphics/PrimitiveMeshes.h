#pragma once
// Builds the meshes MeshRenderer shapes (and collider shapes) are drawn with.
// Unit shapes are centred on the origin and scaled by the renderer: the box
// is 1 x 1 x 1, the sphere 1 across, the cylinder 1 across and 1 high (along
// Y), the plane 1 x 1 facing +Y. A capsule's caps would be squashed by a
// non-uniform scale, so it is built at its real radius and height.
#include <string>
#include <vector>

#include "platform/graphics/MeshData.h"

namespace engine {

class PrimitiveMeshes {
public:
    static MeshData Box();
    static MeshData Sphere(int segments = 24, int rings = 16);
    static MeshData Cylinder(int segments = 24);
    static MeshData Plane();
    // Total height along Y, at least 2 x radius (shorter is drawn as a sphere).
    static MeshData Capsule(float radius, float height, int segments = 20, int capRings = 6);

    // The convex hull of up to MaxHullPoints points, with flat faces. Points
    // that do not span a volume (fewer than four, all on a plane or a line)
    // give an empty mesh and a message in `error`; so do too many points.
    static constexpr int MaxHullPoints = 64;
    static MeshData ConvexHull(const std::vector<Vector3>& points, std::string& error);
};

}  // namespace engine
