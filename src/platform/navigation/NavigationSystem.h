#pragma once
// The world's navigation service: the installed nav mesh, the crowd that
// moves every NavMeshAgent, obstacles, and per-world area costs.
//
// Frame stage: the crowd steps once per frame in step 6 (Animate), after
// Update and the sequences, with the frame's game time. So destinations set
// in Update are planned the same frame, LateUpdate (camera follow) sees the
// agents' new positions, and agents all but stop under a pause time scale.
// Order inside the step: obstacle carving is applied, agents' field changes
// and outside moves are taken in, the crowd steps, results are written back
// to the agents' fields and (when updatePosition) to their transforms.
#include <memory>

#include "platform/engine/WorldSystem.h"

namespace engine {

class World;
namespace navdetail {
class NavigationCore;
}

class NavigationSystem : public WorldSystem {
public:
    explicit NavigationSystem(World& world);
    ~NavigationSystem() override;

    void Animate(float dt) override;

    bool HasNavMesh() const;
    // For the navigation components and NavMesh queries; gameplay code uses those.
    navdetail::NavigationCore& Core() { return *core; }

private:
    std::unique_ptr<navdetail::NavigationCore> core;
};

}  // namespace engine
