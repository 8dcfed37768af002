#pragma once
namespace engine {
class TypeRegistry;
}

namespace game {
// Registers the city's people, the spawner and the police.
void RegisterPopulationComponents(engine::TypeRegistry& registry);
}  // namespace game
