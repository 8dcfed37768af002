#pragma once
namespace engine {
class TypeRegistry;
// Registers the physics components (colliders, Rigidbody, Joint) and LayerMask,
// with their designer fields, run-time state and callable operations.
void RegisterPhysicsComponents(TypeRegistry& registry);
}  // namespace engine
