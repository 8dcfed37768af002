#include "population/PoliceWeapon.h"

#include "platform/audio/AudioSource.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "player/ThirdPersonHealth.h"
#include "population/AICharacterControl.h"
#include "population/AICharacterHealth.h"

namespace game {

using namespace engine;

void PoliceWeapon::OnEnable() { aiCharacterControl = GetComponentInParent<AICharacterControl>(); }

void PoliceWeapon::Shoot() {
    const Transform* muzzle = muzzleTransform.Get();
    if (!muzzle) return;
    if (GameObject* flash = muzzleFlashVFX.Get())
        if (ParticleSystem* p = flash->GetComponent<ParticleSystem>()) p->Play();
    if (GameObject* vfx = shootVFX.Get()) {
        vfx->transform().SetPosition(muzzle->position());
        if (ParticleSystem* p = vfx->GetComponent<ParticleSystem>()) p->Play();
    }
    if (!shootSFX.empty())
        if (AudioSource* source = GetComponent<AudioSource>()) source->PlayOneShot(shootSFX);
    if (ParticleSystem* shell = shellEjection.Get()) shell->Play();
    if (!aiCharacterControl) aiCharacterControl = GetComponentInParent<AICharacterControl>();
    const AICharacterControl* shooter = aiCharacterControl.Get();
    const Transform* t = shooter ? shooter->target.Get() : nullptr;
    if (!t) return;
    int reaction = world().random.Range(0, 3);
    if (ThirdPersonHealth* player = t->gameObject().GetComponent<ThirdPersonHealth>())
        player->TakeDamage(1, reaction);
    else if (AICharacterHealth* person = t->gameObject().GetComponent<AICharacterHealth>())
        person->TakeDamage(1, reaction);
}

}  // namespace game
