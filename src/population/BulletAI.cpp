#include "population/BulletAI.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/ThirdPersonHealth.h"

namespace game {

using namespace engine;

void BulletAI::Awake() { rigidBody = GetComponent<Rigidbody>(); }

void BulletAI::Start() { world().Destroy(&gameObject(), LifeTime); }

void BulletAI::FixedUpdate() {
    float dt = Time().deltaTime;
    // The step's duration scales the velocity: `Speed` is a designer figure, not m/s.
    if (Rigidbody* rb = rigidBody.Get()) rb->SetVelocity(transform().forward() * Speed * dt);
    if (Speed < SpeedMax) Speed += SpeedMult * dt;
}

void BulletAI::Update() {
    if (const Transform* t = target.Get()) targetPoint = t->position() + math::Up * kChestHeight;
    if (targetPoint != Vector3(0)) transform().LookAt(targetPoint);
}

void BulletAI::OnTriggerEnter(Collider& other) {
    GameObject& hit = other.gameObject();
    if (!hit.CompareTag("Player") || gameObject().IsDestroying()) return;
    if (ThirdPersonHealth* health = hit.GetComponent<ThirdPersonHealth>())
        health->TakeDamage(1, world().random.Range(0, 3));
    Log::Info("Hit");
    world().Destroy(&gameObject());
}

}  // namespace game
