#pragma once
namespace engine {
class TypeRegistry;
// Registers the minimap and HUD-navigation package's components.
void RegisterMinimapComponents(TypeRegistry& registry);
}  // namespace engine
