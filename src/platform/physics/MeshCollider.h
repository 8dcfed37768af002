#pragma once
// A convex hull around `vertices` (object space, offset by `center`). Only
// convex meshes are simulated: `convex` set false is logged and the hull is
// used anyway. A collider without vertices is logged and takes no part in
// physics until it gets some. Large point sets are reduced to a hull of a few
// dozen points, which keeps contact tests fast.
#include <vector>

#include "platform/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
public:
    const std::vector<Vector3>& vertices() const { return points; }
    void SetVertices(std::vector<Vector3> value);
    bool convex() const { return convexFlag; }
    void SetConvex(bool value);

    ColliderShape Shape() const override;

private:
    friend void RegisterPhysicsComponents(TypeRegistry& registry);
    std::vector<Vector3> points;
    bool convexFlag = true;
};

}  // namespace engine
