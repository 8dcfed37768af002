#pragma once
namespace engine {
class TypeRegistry;
}
namespace game {
// Registers the HUD components.
void RegisterHudComponents(engine::TypeRegistry& registry);
}  // namespace game
