/*
 * Adds the obstacle to the world's navigation core on enable and takes it out on disable or
 * destroy, where a world without a navigation system is left alone.
 */
#include "platform/navigation/NavMeshObstacle.h"

#include "platform/engine/World.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/navigation/detail/NavigationCore.h"

namespace engine {

void NavMeshObstacle::OnEnable() { world().System<NavigationSystem>().Core().AddObstacle(*this); }

void NavMeshObstacle::OnDisable() {
    if (auto* system = world().FindSystem<NavigationSystem>()) system->Core().RemoveObstacle(*this);
}

void NavMeshObstacle::OnDestroy() { OnDisable(); }

}  // namespace engine
