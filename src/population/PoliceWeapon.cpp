#include "population/PoliceWeapon.h"

#include "platform/audio/AudioSource.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "player/ThirdPersonHealth.h"
#include "population/AICharacterControl.h"
#include "population/AICharacterHealth.h"
#include "population/BulletAI.h"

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
    Transform* t = shooter ? shooter->target.Get() : nullptr;
    if (!t) return;
    if (ThirdPersonHealth* player = t->gameObject().GetComponent<ThirdPersonHealth>()) {
        if (!FireBullet(*muzzle, *t)) player->TakeDamage(1, world().random.Range(0, 3));
    } else if (AICharacterHealth* person = t->gameObject().GetComponent<AICharacterHealth>()) {
        person->TakeDamage(1, world().random.Range(0, 3));
    }
}

bool PoliceWeapon::FireBullet(const Transform& muzzle, Transform& target) {
    if (bullet.empty()) return false;
    // A bullet lands by touching the target's body; a player without one (in
    // a car his collider is off) is hit at once, as a shot always lands.
    const Collider* body = target.gameObject().GetComponent<Collider>();
    if (!body || !body->IsActiveAndEnabled() || body->isTrigger()) return false;
    Vector3 aim = target.position() + math::Up * BulletAI::kChestHeight - muzzle.position();
    Quaternion facing = math::SqrLength(aim) > 1e-6f ? math::LookRotation(aim) : muzzle.rotation();
    GameObject* shot = world().InstantiateTemplate(bullet, muzzle.position(), facing);
    BulletAI* flying = shot ? shot->GetComponent<BulletAI>() : nullptr;
    if (!flying) {
        Log::Error("PoliceWeapon on '" + gameObject().Path() + "': bullet template '" + bullet +
                   "' does not make a BulletAI; the shot lands at once");
        if (shot) world().Destroy(shot);
        bullet.clear();
        return false;
    }
    flying->target = &target;
    return true;
}

}  // namespace game
