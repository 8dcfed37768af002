#pragma once
namespace engine {
class TypeRegistry;
// Registers the vehicle package's components and process flags.
void RegisterVehicleComponents(TypeRegistry& registry);
}  // namespace engine
