#include "population/RegisterDestructibles.h"

#include "platform/effects/ParticleSystem.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"
#include "platform/packages/vehicles/TrafficVehicle.h"
#include "platform/packages/vehicles/VehicleController.h"
#include "platform/packages/vehicles/VehicleRecord.h"
#include "population/BlastVehicle.h"
#include "population/BreakableObject.h"
#include "population/DestroyWhenFar.h"
#include "population/DestructibleItem.h"
#include "population/MoverMissile.h"

namespace game {

using namespace engine;

void RegisterDestructibleComponents(TypeRegistry& registry) {
    registry.Register<BreakableObject>("BreakableObject")
        .Field("hitPoints", &BreakableObject::hitPoints)
        .Field("OnBreak", &BreakableObject::OnBreak)
        .Field("breakParticles", &BreakableObject::breakParticles)
        .Field("broken", &BreakableObject::broken)
        .Field("myTransform", &BreakableObject::myTransform)
        .Field("testKey", &BreakableObject::testKey)
        .Operation<float>("ApplyDamage", &BreakableObject::ApplyDamage);

    registry.Register<BlastVehicle>("BlastVehicle")
        .Field("doBlast", &BlastVehicle::doBlast)
        .Field("parentBody", &BlastVehicle::parentBody)
        .Field("vehicleControl", &BlastVehicle::vehicleControl)
        .Field("aiVehicle", &BlastVehicle::aiVehicle)
        .Field("carComponents", &BlastVehicle::carComponents)
        .Field("destroyWhenFar", &BlastVehicle::destroyWhenFar)
        .Field("blastSFX", &BlastVehicle::blastSFX)
        .Field("collisions", &BlastVehicle::collisions)
        .Field("lods", &BlastVehicle::lods)
        .Field("doors", &BlastVehicle::doors)
        .Field("wheels", &BlastVehicle::wheels)
        .Field("blastParticle", &BlastVehicle::blastParticle)
        .Field("smokeParticle", &BlastVehicle::smokeParticle)
        .Field("OnCarsBlast", &BlastVehicle::OnCarsBlast)
        .Field("blasted", &BlastVehicle::blasted)
        .Operation("Blast", &BlastVehicle::Blast)
        .Operation("ShowSmoke", &BlastVehicle::ShowSmoke)
        .Operation("HideSmoke", &BlastVehicle::HideSmoke);

    registry.Register<DestructibleItem>("DestructibleItem")
        .Field("health", &DestructibleItem::health)
        .Field("destructSound", &DestructibleItem::destructSound)
        .Field("destructVFX", &DestructibleItem::destructVFX)
        .Operation<float>("TakeDamage", &DestructibleItem::TakeDamage)
        .Operation("OnDestruct", &DestructibleItem::OnDestruct);

    registry.Register<MoverMissile>("MoverMissile")
        .Field("Speed", &MoverMissile::Speed)
        .Field("SpeedMax", &MoverMissile::SpeedMax)
        .Field("SpeedMult", &MoverMissile::SpeedMult)
        .Field("LifeTime", &MoverMissile::LifeTime)
        .Field("explosionSFX", &MoverMissile::explosionSFX)
        .Field("rigidBody", &MoverMissile::rigidBody)
        .Field("targetPoint", &MoverMissile::targetPoint)
        .Field("exploded", &MoverMissile::exploded)
        .Operation("ExplosionDamage", &MoverMissile::ExplosionDamage);
}

}  // namespace game
