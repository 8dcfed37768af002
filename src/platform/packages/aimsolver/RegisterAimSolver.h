#pragma once
namespace engine {
class TypeRegistry;
// Registers the aim inverse-kinematics package's components.
void RegisterAimSolverComponents(TypeRegistry& registry);
}  // namespace engine
