#pragma once
namespace engine {
class TypeRegistry;
}
namespace game {
// Registers the missions, dialogue, cut-scene and trigger-helper components.
void RegisterMissionComponents(engine::TypeRegistry& registry);
}  // namespace game
