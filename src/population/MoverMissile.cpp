#include "population/MoverMissile.h"

#include "core/GameStateManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "player/CamRecoil.h"
#include "player/CombatEffects.h"
#include "player/CombatTargets.h"

namespace game {

using namespace engine;

namespace {
bool IsZero(const Vector3& v) { return v.x == 0 && v.y == 0 && v.z == 0; }
}  // namespace

void MoverMissile::Awake() { rigidBody = GetComponent<Rigidbody>(); }

void MoverMissile::Start() { world().Destroy(&gameObject(), LifeTime); }

void MoverMissile::FixedUpdate() {
    if (exploded) return;
    float h = Time().fixedDeltaTime;
    if (Rigidbody* body = rigidBody.Get()) body->SetVelocity(transform().forward() * Speed * h);
    if (Speed < SpeedMax) Speed += SpeedMult * h;
}

void MoverMissile::Update() {
    if (exploded || IsZero(targetPoint)) return;
    Vector3 toTarget = targetPoint - transform().position();
    if (math::SqrLength(toTarget) > 1e-6f) transform().SetRotation(math::LookRotation(toTarget));
}

void MoverMissile::OnCollisionEnter(const Collision& collision) {
    if (exploded) return;
    // Launched from the shooter's hand: his own body is not a target.
    if (const GameObject* other = collision.gameObject.Get())
        if (other->transform().root().gameObject().CompareTag("Player")) return;
    Vector3 point = collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
    for (MeshRenderer* mesh : gameObject().GetComponentsInChildren<MeshRenderer>()) mesh->SetEnabled(false);
    exploded = true;
    if (Rigidbody* body = rigidBody.Get()) {
        body->SetVelocity(Vector3(0));
        body->SetKinematic(true);
    }
    for (Collider* collider : gameObject().GetComponentsInChildren<Collider>()) collider->SetEnabled(false);
    Explode(point);
}

void MoverMissile::Explode(Vector3 explosionPosition) {
    if (GameStateManager* gsm = GameStateManager::Instance())
        if (ParticleSystem* effect = gsm->rpgExplosion.Get())
            CombatEffects::PlayAt(&effect->gameObject(), explosionPosition);
    if (!explosionSFX.empty())
        if (AudioSource* source = GetComponent<AudioSource>()) source->PlayOneShot(explosionSFX);
    ExplosionDamage();
    if (CamRecoil* recoil = CamRecoil::Instance()) recoil->ExplosionAt(explosionPosition);
}

void MoverMissile::ExplosionDamage() {
    CombatTargets::Blast(transform().position(), kRadius, kDamage, transform().forward());
}

}  // namespace game
