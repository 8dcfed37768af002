#pragma once
// Marks a box of the scene as nav mesh source geometry with an area: a street
// slab ("Road"), a zebra crossing ("Crossing"), a sidewalk ("Walkable"), a
// building ("Not Walkable"). The box is `size` around `center` in the
// object's local space, so the transform's scale and rotation apply. Read
// only when a mesh is baked.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/navigation/NavMeshGeometryProvider.h"

namespace engine {

class NavMeshSourceBox : public Component, public NavMeshGeometryProvider {
public:
    int area = 0;
    Vector3 size{1, 1, 1};
    Vector3 center{0, 0, 0};

    void CollectNavMeshGeometry(NavMeshGeometry& out) const override;
};

}  // namespace engine
