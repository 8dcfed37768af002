#pragma once
namespace engine {
class TypeRegistry;
}
namespace game {
// Registers the game-core components and process flags.
void RegisterCoreComponents(engine::TypeRegistry& registry);
}  // namespace game
