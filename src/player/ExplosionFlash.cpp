#include "player/ExplosionFlash.h"

#include "platform/effects/ParticleSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/MeshRenderer.h"

namespace game {

using namespace engine;

void ExplosionFlash::Start() {
    if (MeshRenderer* mesh = GetComponent<MeshRenderer>()) mesh->SetEnabled(false);
}

void ExplosionFlash::Flash() { elapsed = 0; }

void ExplosionFlash::OnDisable() {
    if (elapsed >= 0) Apply(1);
    elapsed = -1;
}

void ExplosionFlash::Update() {
    if (const ParticleSystem* effect = GetComponent<ParticleSystem>()) {
        bool playing = effect->isPlaying();
        if (playing && (!effectWasPlaying || effect->time() < lastEffectTime)) Flash();
        effectWasPlaying = playing;
        lastEffectTime = effect->time();
    }
    if (elapsed < 0) return;
    elapsed += Time().deltaTime;
    float t = seconds > 0 ? elapsed / seconds : 1;
    if (t >= 1) {
        Apply(1);
        elapsed = -1;
        return;
    }
    Apply(t);
}

void ExplosionFlash::Apply(float t) {
    if (MeshRenderer* mesh = GetComponent<MeshRenderer>()) {
        mesh->SetEnabled(t < 1);
        mesh->radius = math::LerpUnclamped(startRadius, maxRadius, std::sqrt(t));
        mesh->SetAlpha(0.9f * (1 - t));
    }
    Light* sun = Light::Sun();
    if (!sun) return;
    sun->intensity -= boostApplied;
    boostApplied = 0;
    if (t >= 1) return;
    float falloff = 1;
    if (const Camera* camera = Camera::Main())
        falloff = 1 - math::Clamp01(math::Distance(camera->transform().position(), transform().position()) / lightRange);
    boostApplied = lightBoost * falloff * (1 - t);
    sun->intensity += boostApplied;
}

}  // namespace game
