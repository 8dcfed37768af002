#include "platform/effects/RegisterEffects.h"

#include "platform/effects/ParticleSystem.h"
#include "platform/engine/TypeRegistry.h"

namespace engine {

void RegisterEffectsComponents(TypeRegistry& registry) {
    registry.Register<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("shapeAngle", &ParticleSystem::shapeAngle)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Call("Play", std::function<void(ParticleSystem&)>([](ParticleSystem& p) { p.Play(); }))
        .Call("Stop", std::function<void(ParticleSystem&)>([](ParticleSystem& p) { p.Stop(); }))
        .Call("Pause", std::function<void(ParticleSystem&)>([](ParticleSystem& p) { p.Pause(); }))
        .Call("Clear", std::function<void(ParticleSystem&)>([](ParticleSystem& p) { p.Clear(); }))
        .Call<int>("Emit", [](ParticleSystem& p, int count) { p.Emit(count); });
}

}  // namespace engine
