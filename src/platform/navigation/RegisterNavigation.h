#pragma once
namespace engine {
class TypeRegistry;
// Registers NavMeshSurface, NavMeshSourceBox, NavMeshModifier, NavMeshAgent
// and NavMeshObstacle: designer and run-time fields, and their operations.
void RegisterNavigationComponents(TypeRegistry& registry);
}  // namespace engine
