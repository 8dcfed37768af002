#include "player/CombatEffects.h"

#include "platform/effects/ParticleSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace game {

using namespace engine;

void CombatEffects::Restart(ParticleSystem* particles) {
    if (!particles) return;
    if (!particles->gameObject().activeSelf()) particles->gameObject().SetActive(true);
    particles->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    particles->Play();
}

void CombatEffects::Play(GameObject* effect) {
    if (!effect) return;
    if (!effect->activeSelf()) effect->SetActive(true);
    if (ParticleSystem* particles = effect->GetComponent<ParticleSystem>()) Restart(particles);
    else if (ParticleSystem* child = effect->GetComponentInChildren<ParticleSystem>()) Restart(child);
}

void CombatEffects::PlayAt(GameObject* effect, const Vector3& position) {
    if (!effect) return;
    effect->transform().SetPosition(position);
    Play(effect);
}

void CombatEffects::PlayAt(GameObject* effect, const Vector3& position, const Quaternion& rotation) {
    if (!effect) return;
    effect->transform().SetPositionAndRotation(position, rotation);
    Play(effect);
}

}  // namespace game
