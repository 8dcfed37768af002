#pragma once
namespace engine {
class TypeRegistry;
// Registers the aim inverse-kinematics package's components.
void RegisterAimIKComponents(TypeRegistry& registry);
}  // namespace engine
