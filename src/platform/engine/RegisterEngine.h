#pragma once
namespace engine {
class TypeRegistry;
// Registers the engine's own component types (Transform...).
void RegisterEngineComponents(TypeRegistry& registry);
}  // namespace engine
