#include "platform/physics/Collider.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BodyProxy.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/ColliderProxy.h"
#include "platform/physics/bullet/PhysicsScene.h"

namespace engine {

// Defined here, where ColliderProxy is complete, because the header only forward-declares it and
// unique_ptr must be able to delete it.
Collider::Collider() = default;

Collider::~Collider() {
    if (proxy && proxy->scene) proxy->scene->RemoveCollider(*this);
}

void Collider::SetTrigger(bool value) {
    if (triggerVolume == value) return;
    triggerVolume = value;
    TriggerMayHaveChanged();
    ShapeChanged();
}

void Collider::OnFieldWritten() {
    TriggerMayHaveChanged();
    ShapeChanged();
}

void Collider::TriggerMayHaveChanged() {
    if (triggerAsTold == triggerVolume) return;
    triggerAsTold = triggerVolume;
    world().MarkInstancesChanged<Collider>();
}

void Collider::SetCenter(const Vector3& value) {
    shapeCenter = value;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (proxy && proxy->scene) proxy->scene->ColliderChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    for (const GameObject* g = &gameObject(); g; g = g->Parent()) {
        Rigidbody* rb = g->GetComponent<Rigidbody>();
        // A body outside the simulation is skipped and the climb goes on, so a parent's body can
        // still be found.
        if (rb && rb->Proxy() && rb->Proxy()->inWorld) return rb;
    }
    return nullptr;
}

Bounds Collider::bounds() const {
    if (!proxy || !proxy->scene || !proxy->shape) return Bounds(transform().position(), Vector3(0));
    btVector3 lo, hi;
    proxy->shape->getAabb(proxy->WorldPose(), lo, hi);
    Bounds box;
    box.SetMinMax(bullet::ToGlm(lo), bullet::ToGlm(hi));
    return box;
}

void Collider::OnEnable() {
    triggerAsTold = triggerVolume;  // enabling counts as a change already
    world().System<PhysicsWorld>().Scene().AddCollider(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* physics = world().FindSystem<PhysicsWorld>()) physics->Scene().RemoveCollider(*this);
}

}  // namespace engine
