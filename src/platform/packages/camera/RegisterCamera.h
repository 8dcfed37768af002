#pragma once
namespace engine {
class TypeRegistry;
// Registers the camera rig package's components.
void RegisterCameraComponents(TypeRegistry& registry);
}  // namespace engine
