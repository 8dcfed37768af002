#pragma once
namespace engine {
class TypeRegistry;
// Registers the input components (InputRelay). The on-screen touch controls
// are widgets and register with the UI components.
void RegisterInputComponents(TypeRegistry& registry);
}  // namespace engine
