/*
 * Owns the navigation core and passes the frame step on to it; a nav mesh counts as present while
 * the core's Runtime is not null.
 */
#include "platform/navigation/NavigationSystem.h"

#include "platform/navigation/detail/NavigationCore.h"

namespace engine {

NavigationSystem::NavigationSystem(World& world) : core(std::make_unique<navdetail::NavigationCore>(world)) {}
// Defined here because the header only forward-declares NavigationCore, and unique_ptr needs the
// complete type to delete it.
NavigationSystem::~NavigationSystem() = default;

void NavigationSystem::Animate(float dt) { core->Update(dt); }

bool NavigationSystem::HasNavMesh() const { return core->Runtime() != nullptr; }

}  // namespace engine
