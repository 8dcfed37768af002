#include "population/PoliceCar.h"

#include "hud/UIManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RegisteredCall.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Value.h"
#include "platform/engine/World.h"
#include "population/BreakableObject.h"
#include "population/CreateAI.h"

namespace game {

using namespace engine;

void PoliceCar::OnEnable() {
    createAIScript = world().FindObjectOfType<CreateAI>();
    PoliceRadio();
}

void PoliceCar::PoliceRadio() {
    AudioSource* source = GetComponent<AudioSource>();
    if (!source || radio.empty()) return;
    source->PlayOneShot(radio[static_cast<size_t>(world().random.Range(0, static_cast<int>(radio.size())))]);
}

void PoliceCar::TakeDamage(int damage) {
    if (!canTakeDamage || health <= 0) return;
    health -= static_cast<float>(damage);
    if (BreakableObject* part = GetComponentInChildren<BreakableObject>()) part->ApplyDamage(kBreakableDamage);
    if (UIManager* ui = UIManager::Instance()) ui->UpdateCarHealth(health);
    if (health <= kSmokeHealth) RegisteredCall::Call(gameObject(), "BlastVehicle", "ShowSmoke", {}, true);
    if (health <= 0) {
        health = 0;
        Death();
    }
    canTakeDamage = false;
    Invoke("SetCanTakeDamage", kDamageGuard);
}

void PoliceCar::Death() {
    StopAllSequences();
    RegisteredCall::Call(gameObject(), "BlastVehicle", "Blast", {}, true);
}

void PoliceCar::SpawnPolice() {
    if (Animator* door = carDoor.Get()) door->SetTrigger("PoliceDoor");
    CreateAI* spawner = createAIScript.Get();
    if (!spawner) return;
    if (GameObject* d = driver.Get()) d->SetActive(false);
    const GameObject* handle = handleTrigger.Get();
    const Transform& at = handle ? handle->transform() : transform();
    spawner->SpawnPoliceOfficerInPoliceCar(at.position(), at.rotation(), *this);
}

void PoliceCar::SetChaseTarget(Transform* target) { chaseTarget = target; }

void PoliceCar::StripDriving() {}

}  // namespace game
