#include "platform/physics/RegisterPhysics.h"

#include "platform/engine/SolidGeometry.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Ragdoll.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsComponents(TypeRegistry& registry) {
    // Layer names are per run, like every world's other state.
    World::AddProcessResetHook([] { LayerMask::ResetLayerNames(); });
    // Solid box colliders are the world's solid geometry (the nav mesh bakes them).
    SolidGeometry::AddSource([](World& world) -> const SolidGeometrySource& { return world.System<PhysicsWorld>(); });

    registry.Struct<LayerMask>("LayerMask").Field("value", &LayerMask::value);

    registry.Register<Collider>("Collider")
        .Field("isTrigger", &Collider::triggerVolume)
        .Field("center", &Collider::shapeCenter)
        .Operation<bool>("SetTrigger", &Collider::SetTrigger)
        .Operation<bool>("SetEnabled", &Component::SetEnabled);
    registry.Register<BoxCollider>("BoxCollider").Base<Collider>().Field("size", &BoxCollider::boxSize);
    registry.Register<SphereCollider>("SphereCollider")
        .Base<Collider>()
        .Field("radius", &SphereCollider::sphereRadius)
        .Operation<float>("SetRadius", &SphereCollider::SetRadius);
    registry.Register<CapsuleCollider>("CapsuleCollider")
        .Base<Collider>()
        .Field("radius", &CapsuleCollider::capsuleRadius)
        .Field("height", &CapsuleCollider::capsuleHeight)
        .Field("direction", &CapsuleCollider::axis)
        .Operation<float>("SetRadius", &CapsuleCollider::SetRadius)
        .Operation<float>("SetHeight", &CapsuleCollider::SetHeight)
        .Operation<int>("SetDirection", &CapsuleCollider::SetDirection);
    registry.Register<MeshCollider>("MeshCollider")
        .Base<Collider>()
        .Field("vertices", &MeshCollider::points)
        .Field("convex", &MeshCollider::convexFlag);

    registry.Register<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::bodyMass)
        .Field("drag", &Rigidbody::linearDrag)
        .Field("angularDrag", &Rigidbody::rotationalDrag)
        .Field("useGravity", &Rigidbody::gravityOn)
        .Field("isKinematic", &Rigidbody::kinematic)
        .Field("constraints", &Rigidbody::frozenAxes)
        .Field("velocity", &Rigidbody::velocityState)
        .Field("angularVelocity", &Rigidbody::angularVelocityState)
        .Operation<float>("SetMass", &Rigidbody::SetMass)
        .Operation<float>("SetDrag", &Rigidbody::SetDrag)
        .Operation<float>("SetAngularDrag", &Rigidbody::SetAngularDrag)
        .Operation<bool>("SetUseGravity", &Rigidbody::SetUseGravity)
        .Operation<bool>("SetKinematic", &Rigidbody::SetKinematic)
        .Operation<bool>("SetFreezeRotation", &Rigidbody::SetFreezeRotation)
        .Operation<RigidbodyConstraints>("SetConstraints", &Rigidbody::SetConstraints)
        .Operation("Sleep", &Rigidbody::Sleep)
        .Operation("WakeUp", &Rigidbody::WakeUp);

    registry.Register<Joint>("Joint")
        .Field("connectedBody", &Joint::connectedBody)
        .Field("jointType", &Joint::jointType)
        .Field("anchor", &Joint::anchor)
        .Field("axis", &Joint::axis)
        .Field("swingSpan1", &Joint::swingSpan1)
        .Field("swingSpan2", &Joint::swingSpan2)
        .Field("twistSpan", &Joint::twistSpan)
        .Field("lowerLimit", &Joint::lowerLimit)
        .Field("upperLimit", &Joint::upperLimit)
        .Field("enableCollision", &Joint::enableCollision)
        .Operation<bool>("SetEnabled", &Component::SetEnabled);

    registry.Register<Ragdoll>("Ragdoll")
        .Field("characterBody", &Ragdoll::characterBody)
        .Field("hitWindow", &Ragdoll::hitWindow);
}

}  // namespace engine
