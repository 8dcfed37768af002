#include "platform/physics/Ragdoll.h"

#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BodyProxy.h"
#include "platform/physics/bullet/BulletMath.h"

namespace engine {

void Ragdoll::Start() {
    parts.clear();
    for (Rigidbody* part : gameObject().GetComponentsInChildren<Rigidbody>(true)) parts.emplace_back(part);
    if (!characterBody.Get())
        if (Transform* parent = transform().parent())
            characterBody = Ref<Rigidbody>(parent->gameObject().GetComponentInParent<Rigidbody>());
    IgnoreCharacter();
    wasRagdolled = IsRagdolled();
}

void Ragdoll::IgnoreCharacter() {
    Rigidbody* character = characterBody.Get();
    if (!character || !character->Proxy()) return;
    btRigidBody* capsule = character->Proxy()->body.get();
    for (const auto& ref : parts)
        if (Rigidbody* part = ref.Get(); part && part != character && part->Proxy()) {
            // Bullet keeps the pair list on the objects, so it survives the parts' rebuilds.
            part->Proxy()->body->setIgnoreCollisionCheck(capsule, true);
            capsule->setIgnoreCollisionCheck(part->Proxy()->body.get(), true);
        }
}

std::vector<Rigidbody*> Ragdoll::Parts() const {
    std::vector<Rigidbody*> out;
    for (const auto& ref : parts)
        if (Rigidbody* part = ref.Get()) out.push_back(part);
    return out;
}

float Ragdoll::mass() const {
    float total = 0;
    for (const Rigidbody* part : Parts()) total += part->mass();
    return total;
}

bool Ragdoll::IsRagdolled() const {
    for (const auto& ref : parts)
        if (Rigidbody* part = ref.Get()) return part->IsActiveAndEnabled() && !part->isKinematic();
    return false;
}

void Ragdoll::FixedUpdate() {
    bool ragdolled = IsRagdolled();
    if (ragdolled && !wasRagdolled) {
        for (Rigidbody* part : Parts()) {
            part->SetVelocity(characterVelocity);
            part->SetAngularVelocity(Vector3(0));
        }
        if (hasHit && world().clock.timeExact - hitTime <= hitWindow) ApplyHit(hitImpulse, hitPoint);
        hasHit = false;
    }
    if (!ragdolled)
        if (const Rigidbody* character = characterBody.Get()) characterVelocity = character->velocity();
    wasRagdolled = ragdolled;
}

void Ragdoll::AddHit(const Vector3& impulse, const Vector3& point) {
    if (!bullet::IsFinite(impulse) || !bullet::IsFinite(point)) return;
    if (IsRagdolled() && wasRagdolled) {
        ApplyHit(impulse, point);
        return;
    }
    hasHit = true;
    hitImpulse = impulse;
    hitPoint = point;
    hitTime = world().clock.timeExact;
}

void Ragdoll::ApplyHit(const Vector3& impulse, const Vector3& point) {
    Rigidbody* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (Rigidbody* part : Parts()) {
        float d = glm::dot(part->worldCenterOfMass() - point, part->worldCenterOfMass() - point);
        if (d < best) {
            best = d;
            nearest = part;
        }
    }
    // Half to the part struck, half through the whole body, so the blow moves
    // the figure without tearing one limb away.
    if (!nearest) return;
    std::vector<Rigidbody*> all = Parts();
    nearest->AddForceAtPosition(impulse * 0.5f, point, ForceMode::Impulse);
    float total = 0;
    for (Rigidbody* part : all) total += part->mass();
    if (total <= 0) return;
    for (Rigidbody* part : all) part->AddForce(impulse * (0.5f * part->mass() / total), ForceMode::Impulse);
}

}  // namespace engine
