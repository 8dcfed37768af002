#pragma once
// Makes its object visible as a lit, coloured primitive. The shape is given
// in the object's local space, centred on its transform and scaled by it:
//   Box      `size` (edge lengths)            Sphere   `radius`
//   Capsule  `radius`, `height` (total, along local Y; at least 2 x radius)
//   Cylinder `radius`, `height` (along local Y)
//   Plane    `size`.x by `size`.z, facing +Y   Convex   hull of `points`
//   Mesh     the object's MeshFilter mesh (local space; `center` offsets it)
// `center` offsets the shape. `material` picks the shading: "" or "Default"
// (lit), "Unlit" (flat colour), "Metal" (lit with a highlight); a colour with
// alpha below 1 is drawn blended. An unknown material name is drawn as
// "Default" and reported once by the renderer.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

enum class MeshShape : int { Box = 0, Sphere = 1, Capsule = 2, Cylinder = 3, Plane = 4, Convex = 5, Mesh = 6 };

class MeshRenderer : public Component {
public:
    MeshShape shape = MeshShape::Box;
    Vector3 size{1, 1, 1};
    float radius = 0.5f;
    float height = 2;
    Vector3 center{0, 0, 0};
    std::vector<Vector3> points;  // Convex only
    Color color{0.8f, 0.8f, 0.8f, 1};
    std::string material;
    bool castShadows = true;

    // Fades the shape (event lists can pass a float, not a colour).
    void SetAlpha(float alpha) { color.a = math::Clamp01(alpha); }

    // The world-space centre and an upper bound of the half extents, for
    // culling and framing.
    Vector3 WorldCenter() const;
    Vector3 WorldHalfExtents() const;
    // The shape's local half extents before the transform's scale.
    Vector3 LocalHalfExtents() const;
};

}  // namespace engine
