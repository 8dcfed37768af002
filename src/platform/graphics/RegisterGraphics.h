#pragma once
namespace engine {
class TypeRegistry;
// Registers Camera, MeshRenderer, FigureLook, LookPart, Light and RenderSettings, and resets the
// Screen at the creation of every World. Call once per process.
void RegisterGraphicsComponents(TypeRegistry& registry);
}  // namespace engine
