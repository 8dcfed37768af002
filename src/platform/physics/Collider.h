#pragma once
// Base of the collider components: BoxCollider, SphereCollider,
// CapsuleCollider and MeshCollider (convex).
//
// A collider takes part in physics while it is enabled and its object is
// active in the hierarchy. It moves with its attachedRigidbody(): the nearest
// enabled Rigidbody on its object or a parent; all solid colliders under one
// body form that body's compound shape. Without a body the collider is
// static and follows its object whenever the object moves or is re-parented.
// The object's scale scales the shape (a sphere by its largest axis).
//
// A trigger (isTrigger) pushes nothing. Contact rules, chosen to match the
// usual engine behaviour:
//   - trigger events (enter / stay / exit) fire when either side has a rigid
//     body, kinematic or not; two static colliders never report;
//   - collision events (enter / exit) fire only when at least one side is a
//     dynamic (non-kinematic) body: kinematic-vs-static and
//     kinematic-vs-kinematic pairs touch silently;
//   - colliders of one body never report against each other;
//   - events reach every enabled component of both colliders' objects and of
//     their bodies' objects when those differ.
// Disabling or destroying a collider sends the exits of its contacts at once.
//
// Setters and fields written through the type registry take effect for the
// next query or physics step.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/ColliderShape.h"

namespace engine {

class Rigidbody;
class TypeRegistry;
class ColliderProxy;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return triggerVolume; }
    void SetTrigger(bool value);
    // Offset of the shape in the object's local space (scaled with it).
    Vector3 center() const { return shapeCenter; }
    void SetCenter(const Vector3& value);

    // The body this collider moves with, or null when it is static.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape; empty, at the object's position,
    // while the collider is not simulated.
    Bounds bounds() const;

    // The shape in the object's frame, before scale.
    virtual ColliderShape Shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnFieldWritten() override;

    // The simulation state behind this collider (physics layer only).
    ColliderProxy* Proxy() const { return proxy.get(); }

protected:
    // Subclasses call this after a shape setting changed.
    void ShapeChanged();

private:
    friend void RegisterPhysicsComponents(TypeRegistry& registry);
    friend class PhysicsScene;

    // Readers of the world's collider lists may sort triggers out once: they
    // are told when a collider stops or starts being one.
    void TriggerMayHaveChanged();

    bool triggerVolume = false;
    bool triggerAsTold = false;
    Vector3 shapeCenter{0, 0, 0};
    std::unique_ptr<ColliderProxy> proxy;
};

}  // namespace engine
