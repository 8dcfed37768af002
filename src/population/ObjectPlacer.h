#pragma once
// Lays a chain of traffic lane nodes along the middle of its object's road
// mesh (a set-up tool, run on demand by PlaceNodes). On a strip of quads, each
// split into two triangles along its diagonal, the longest edges are the
// diagonals, so the nodes fall on the road's centre line in triangle order.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace game {

class ObjectPlacer : public engine::Component {
public:
    engine::Ref<engine::GameObject> node;  // template carrying a lane node
    float distanceBetweenNodes = 0.015f;   // metres between kept points
    std::vector<engine::Ref<engine::GameObject>> spawnedSpheres;

    // Copies `node` to every point, names them "Node k", appends them to
    // spawnedSpheres and links the whole list as one chain (its first and
    // last entries are left unlinked, so a second run links across the join).
    void PlaceNodes();
    // The node positions in world space, for the mesh of this object's MeshFilter.
    std::vector<engine::Vector3> GetTriangulationCenteroidPoints() const;
};

}  // namespace game
