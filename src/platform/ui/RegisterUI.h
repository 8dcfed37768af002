#pragma once
namespace engine {
class TypeRegistry;
// Registers the widget types, the on-screen touch controls and the 2D rectangle trigger.
void RegisterUIComponents(TypeRegistry& registry);
}  // namespace engine
