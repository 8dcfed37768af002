#include "player/Grenade.h"

#include "core/GameStateManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/graphics/MeshRenderer.h"
#include "player/CamRecoil.h"
#include "player/CombatEffects.h"
#include "player/CombatTargets.h"

namespace game {

using namespace engine;

void Grenade::Awake() { startTime = Time().time; }

void Grenade::Update() {
    if (Time().time > startTime + explodeTime && !exploded) {
        if (MeshRenderer* mesh = GetComponent<MeshRenderer>()) mesh->SetEnabled(false);
        Explode(transform().position());
        exploded = true;
    }
    transform().Rotate(Vector3(10, 2, 2));
}

void Grenade::Explode(Vector3 explosionPosition) {
    if (GameStateManager* gsm = GameStateManager::Instance())
        if (ParticleSystem* effect = gsm->rpgExplosion.Get())
            CombatEffects::PlayAt(&effect->gameObject(), explosionPosition);
    if (!explosionSFX.empty())
        if (AudioSource* source = GetComponent<AudioSource>()) source->PlayOneShot(explosionSFX);
    CombatTargets::Blast(explosionPosition, kRadius, kDamage, transform().forward());
    if (CamRecoil* recoil = CamRecoil::Instance()) recoil->ExplosionAt(explosionPosition);
    world().Destroy(&gameObject(), kRemoveDelay);
}

}  // namespace game
