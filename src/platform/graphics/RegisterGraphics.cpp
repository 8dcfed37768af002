#include "platform/graphics/RegisterGraphics.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/FigureLook.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/LookPart.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/RenderSettings.h"
#include "platform/graphics/Screen.h"

namespace engine {

void RegisterGraphicsComponents(TypeRegistry& registry) {
    World::AddProcessResetHook([] { Screen::Reset(); });

    registry.Register<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("isMain", &Camera::isMain)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("targetTexture", &Camera::targetTexture)
        .Field("targetWidth", &Camera::targetWidth)
        .Field("targetHeight", &Camera::targetHeight)
        .Operation("SetFieldOfView", &Camera::SetFieldOfView)
        .Operation("SetEnabled", &Component::SetEnabled);

    registry.Register<MeshRenderer>("MeshRenderer")
        .Field("shape", &MeshRenderer::shape)
        .Field("size", &MeshRenderer::size)
        .Field("radius", &MeshRenderer::radius)
        .Field("height", &MeshRenderer::height)
        .Field("center", &MeshRenderer::center)
        .Field("points", &MeshRenderer::points)
        .Field("color", &MeshRenderer::color)
        .Field("material", &MeshRenderer::material)
        .Field("castShadows", &MeshRenderer::castShadows)
        .Operation("SetAlpha", &MeshRenderer::SetAlpha)
        .Operation("SetEnabled", &Component::SetEnabled);

    registry.Struct<FigureLookSet>("FigureLookSet")
        .Field("name", &FigureLookSet::name)
        .Field("height", &FigureLookSet::height)
        .Field("build", &FigureLookSet::build)
        .Field("skin", &FigureLookSet::skin)
        .Field("hair", &FigureLookSet::hair)
        .Field("shirt", &FigureLookSet::shirt)
        .Field("sleeves", &FigureLookSet::sleeves)
        .Field("trousers", &FigureLookSet::trousers)
        .Field("shoes", &FigureLookSet::shoes)
        .Field("accent", &FigureLookSet::accent)
        .Field("features", &FigureLookSet::features);

    registry.Register<FigureLook>("FigureLook")
        .Field("looks", &FigureLook::looks)
        .Field("look", &FigureLook::look)
        .Call<int>("ApplyLook", [](FigureLook& f, int index) { f.ApplyLook(index); })
        .Call<std::string>("ApplyLookNamed", [](FigureLook& f, std::string name) { f.ApplyLookNamed(name); });

    registry.Register<LookPart>("LookPart")
        .Field("slot", &LookPart::slot)
        .Field("feature", &LookPart::feature)
        .Field("withoutFeature", &LookPart::withoutFeature)
        .Field("widens", &LookPart::widens);
    registry.Register<MeshFilter>("MeshFilter")
        .Field("vertices", &MeshFilter::vertices)
        .Field("triangles", &MeshFilter::triangles);

    registry.Register<Light>("Light")
        .Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("shadows", &Light::shadows)
        .Operation("SetEnabled", &Component::SetEnabled);

    registry.Register<RenderSettings>("RenderSettings")
        .Field("skyColor", &RenderSettings::skyColor)
        .Field("horizonColor", &RenderSettings::horizonColor)
        .Field("groundColor", &RenderSettings::groundColor)
        .Field("ambientColor", &RenderSettings::ambientColor)
        .Field("ambientIntensity", &RenderSettings::ambientIntensity)
        .Field("fog", &RenderSettings::fog)
        .Field("fogStart", &RenderSettings::fogStart)
        .Field("fogEnd", &RenderSettings::fogEnd);
}

}  // namespace engine
