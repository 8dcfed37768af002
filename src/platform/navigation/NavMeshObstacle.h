#pragma once
// Something agents keep clear of. Two ways, as the designer picks:
// - carving: the obstacle (grown by the mesh's agent radius) is cut out of
//   the nav mesh through the Detour tile cache, so paths go around it. Boxes
//   carve as boxes turned about the vertical axis only; capsules as upright
//   cylinders. It re-carves when it has moved more than carvingMoveThreshold
//   or turned more than 5 degrees. Carving only affects walkable surface
//   within the obstacle's height.
// - not carving: paths ignore it and the crowd's local avoidance steers
//   agents around it, like around a standing agent. A box is stood in for by a
//   row of circles along its longer side that together cover it, corners
//   included.
// Disabling or destroying it removes its effect.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

namespace navdetail {
struct ObstacleEntry;
class NavigationCore;
}

enum class NavMeshObstacleShape : int { Capsule = 0, Box = 1 };

class NavMeshObstacle : public Component {
public:
    NavMeshObstacleShape shape = NavMeshObstacleShape::Box;
    Vector3 center{0, 0, 0};  // local space
    Vector3 size{1, 1, 1};    // box, local space (scaled by the transform)
    float radius = 0.5f;      // capsule
    float height = 2.0f;      // capsule
    bool carving = false;
    float carvingMoveThreshold = 0.1f;  // m

    // Run time: the obstacle is cut into the mesh right now.
    bool isCarved = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class navdetail::NavigationCore;
    navdetail::ObstacleEntry* entry = nullptr;
};

}  // namespace engine
