#pragma once
namespace engine {
class TypeRegistry;
}
namespace game {
// Registers the components that dress and build the city: the lane node
// placer, spinning and self-hiding objects, the car radio and the city layout.
void RegisterWorldComponents(engine::TypeRegistry& registry);
}  // namespace game
