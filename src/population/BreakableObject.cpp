#include "population/BreakableObject.h"

#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/input/TouchInput.h"

namespace game {

using namespace engine;

void BreakableObject::Start() {
    breakParticles = GetComponent<ParticleSystem>();
    myTransform = &transform();
}

void BreakableObject::Update() {
    if (testKey && TouchInput::Current().GetKeyDown(KeyCode::F)) ApplyDamage(kTestKeyDamage);
}

void BreakableObject::ApplyDamage(float damage) {
    hitPoints -= damage;
    if (hitPoints > 0 || broken) return;
    if (ParticleSystem* particles = breakParticles.Get())
        particles->Emit(static_cast<int>(std::lround(particles->emissionRate)));
    if (AudioSource* source = GetComponent<AudioSource>()) {
        float scale = Time().timeScale;
        source->pitch = world().random.Range(0.95f * scale, scale);
        source->Play();
    }
    if (MeshRenderer* mesh = GetComponent<MeshRenderer>()) mesh->SetEnabled(false);
    broken = true;
    StartSequence("DetectBroken", DetectBroken());
}

Sequence BreakableObject::DetectBroken() {
    while (true) {
        co_await GameSeconds(kCheckInterval);
        const ParticleSystem* particles = breakParticles.Get();
        if (broken && particles && particles->particleCount() == 0) {
            world().Destroy(&gameObject());
            co_return;
        }
    }
}

}  // namespace game
