#pragma once
namespace engine {
class TypeRegistry;
}
namespace game {
// Registers the player's components (locomotion, input, state controller, health).
void RegisterPlayerComponents(engine::TypeRegistry& registry);
}  // namespace game
