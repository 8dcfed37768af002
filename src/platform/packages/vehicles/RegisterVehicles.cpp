#include "platform/packages/vehicles/RegisterVehicles.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/packages/vehicles/AICarController.h"
#include "platform/packages/vehicles/LaneNode.h"
#include "platform/packages/vehicles/TrafficDriver.h"
#include "platform/packages/vehicles/TrafficManager.h"
#include "platform/packages/vehicles/TrafficVehicle.h"
#include "platform/packages/vehicles/Vehicle.h"
#include "platform/packages/vehicles/VehicleCamera.h"
#include "platform/packages/vehicles/VehicleControls.h"
#include "platform/packages/vehicles/VehicleController.h"
#include "platform/packages/vehicles/VehicleParking.h"
#include "platform/packages/vehicles/VehicleRecord.h"
#include "platform/physics/LayerMask.h"

namespace engine {

void RegisterVehicleComponents(TypeRegistry& registry) {
    VehicleControls::RegisterFlags();
    // After the physics reset of the layer names, so each world has the layer.
    World::AddProcessResetHook([] { LayerMask::SetLayerName(LaneNode::Layer, LaneNode::LayerName); });

    registry.Register<LaneNode>("LaneNode")
        .Field("previousNode", &LaneNode::previousNode)
        .Field("nextNode", &LaneNode::nextNode)
        .Field("widthDistance", &LaneNode::widthDistance)
        .Field("mode", &LaneNode::mode)
        .Field("links", &LaneNode::links);

    registry.Register<TrafficVehicle>("TrafficVehicle")
        .Field("vehicleStatus", &TrafficVehicle::vehicleStatus)
        .Field("health", &TrafficVehicle::health)
        .Field("maxHealth", &TrafficVehicle::maxHealth)
        .Field("isPolice", &TrafficVehicle::isPolice)
        .Field("canTakeDamage", &TrafficVehicle::canTakeDamage)
        .Field("timeSinceLastDamage", &TrafficVehicle::timeSinceLastDamage)
        .Field("damageGuard", &TrafficVehicle::damageGuard)
        .Field("OnDamaged", &TrafficVehicle::OnDamaged)
        .Field("OnDeath", &TrafficVehicle::OnDeath)
        .Field("OnRepaired", &TrafficVehicle::OnRepaired)
        .Field("OnPlayerGotIntoVehicle", &TrafficVehicle::OnPlayerGotIntoVehicle)
        .Operation<int>("TakeDamage", &TrafficVehicle::TakeDamage)
        .Operation("Death", &TrafficVehicle::Death)
        .Operation("SetCanTakeDamage", &TrafficVehicle::SetCanTakeDamage)
        .Operation("Repair", &TrafficVehicle::Repair)
        .Operation("PlayerGotIntoVehicle", &TrafficVehicle::PlayerGotIntoVehicle);

    registry.Struct<VehicleWheel>("VehicleWheel")
        .Field("position", &VehicleWheel::position)
        .Field("radius", &VehicleWheel::radius)
        .Field("steered", &VehicleWheel::steered)
        .Field("driven", &VehicleWheel::driven)
        .Field("handbrake", &VehicleWheel::handbrake)
        .Field("visual", &VehicleWheel::visual);
    registry.Register<Vehicle>("Vehicle")
        .Field("wheels", &Vehicle::wheels)
        .Field("suspensionRest", &Vehicle::suspensionRest)
        .Field("suspensionTravel", &Vehicle::suspensionTravel)
        .Field("springRate", &Vehicle::springRate)
        .Field("damping", &Vehicle::damping)
        .Field("antiRoll", &Vehicle::antiRoll)
        .Field("rollInfluence", &Vehicle::rollInfluence)
        .Field("grip", &Vehicle::grip)
        .Field("rearGripHandbrake", &Vehicle::rearGripHandbrake)
        .Field("torqueCurve", &Vehicle::torqueCurve)
        .Field("gearRatios", &Vehicle::gearRatios)
        .Field("reverseRatio", &Vehicle::reverseRatio)
        .Field("finalDrive", &Vehicle::finalDrive)
        .Field("drivetrainEfficiency", &Vehicle::drivetrainEfficiency)
        .Field("idleRpm", &Vehicle::idleRpm)
        .Field("maxRpm", &Vehicle::maxRpm)
        .Field("shiftUpRpm", &Vehicle::shiftUpRpm)
        .Field("shiftDownRpm", &Vehicle::shiftDownRpm)
        .Field("shiftTime", &Vehicle::shiftTime)
        .Field("automaticGears", &Vehicle::automaticGears)
        .Field("maxSpeed", &Vehicle::maxSpeed)
        .Field("brakeForce", &Vehicle::brakeForce)
        .Field("handbrakeForce", &Vehicle::handbrakeForce)
        .Field("engineBraking", &Vehicle::engineBraking)
        .Field("steerAngle", &Vehicle::steerAngle)
        .Field("steerAngleAtSpeed", &Vehicle::steerAngleAtSpeed)
        .Field("steerFadeSpeed", &Vehicle::steerFadeSpeed)
        .Field("steerRate", &Vehicle::steerRate)
        .Field("downforce", &Vehicle::downforce)
        .Field("airDrag", &Vehicle::airDrag)
        .Field("rollingResistance", &Vehicle::rollingResistance)
        .Field("rightingTorque", &Vehicle::rightingTorque)
        .Field("isBike", &Vehicle::isBike)
        .Field("maxLean", &Vehicle::maxLean)
        .Field("leanStiffness", &Vehicle::leanStiffness)
        .Field("leanDamping", &Vehicle::leanDamping)
        .Field("steerInput", &Vehicle::steerInput)
        .Field("accelInput", &Vehicle::accelInput)
        .Field("handbrakeInput", &Vehicle::handbrakeInput)
        .Field("speed", &Vehicle::speed)
        .Field("currentGear", &Vehicle::currentGear)
        .Field("engineRpm", &Vehicle::engineRpm)
        .Field("shiftPower", &Vehicle::shiftPower)
        .Field("steerDegrees", &Vehicle::steerDegrees)
        .Field("leanDegrees", &Vehicle::leanDegrees)
        .Operation("ResetInput", &Vehicle::ResetInput)
        .Operation("Halt", &Vehicle::Halt);

    registry.Struct<VehicleView>("VehicleView")
        .Field("distance", &VehicleView::distance)
        .Field("height", &VehicleView::height)
        .Field("angle", &VehicleView::angle);
    registry.Register<VehicleRecord>("VehicleRecord")
        .Field("handleTrigger", &VehicleRecord::handleTrigger)
        .Field("sitPoint", &VehicleRecord::sitPoint)
        .Field("cameraViews", &VehicleRecord::cameraViews)
        .Field("distance", &VehicleRecord::distance)
        .Field("height", &VehicleRecord::height)
        .Field("angle", &VehicleRecord::angle)
        .Field("isAIDriving", &VehicleRecord::isAIDriving)
        .Field("driver", &VehicleRecord::driver)
        .Field("parked", &VehicleRecord::parked);
    registry.Register<CarComponents>("CarComponents").Base<VehicleRecord>().Field("door", &CarComponents::door);
    registry.Register<BikeComponents>("BikeComponents").Base<VehicleRecord>();

    registry.Register<VehicleController>("VehicleController")
        .Field("doorOpeningSound", &VehicleController::doorOpeningSound)
        .Field("doorClosingSound", &VehicleController::doorClosingSound)
        .Field("hornSound", &VehicleController::hornSound)
        .Field("engineSound", &VehicleController::engineSound)
        .Field("idlePitch", &VehicleController::idlePitch)
        .Field("maxPitch", &VehicleController::maxPitch)
        .Field("engineVolume", &VehicleController::engineVolume)
        .Operation("PlayDoorOpening", &VehicleController::PlayDoorOpening)
        .Operation("PlayDoorClosing", &VehicleController::PlayDoorClosing)
        .Operation("Horn", &VehicleController::Horn);
    registry.Register<CarController>("CarController").Base<VehicleController>();
    registry.Register<BikeController>("BikeController").Base<VehicleController>();

    registry.Register<VehicleCamera>("VehicleCamera")
        .Field("target", &VehicleCamera::target)
        .Field("views", &VehicleCamera::views)
        .Field("currentView", &VehicleCamera::currentView)
        .Field("distance", &VehicleCamera::distance)
        .Field("height", &VehicleCamera::height)
        .Field("angle", &VehicleCamera::angle)
        .Field("followSpeed", &VehicleCamera::followSpeed)
        .Field("lookHeight", &VehicleCamera::lookHeight)
        .Field("clipMargin", &VehicleCamera::clipMargin)
        .Field("obstacleMask", &VehicleCamera::obstacleMask)
        .Operation("NextView", &VehicleCamera::NextView)
        .Operation("Snap", &VehicleCamera::Snap);

    registry.Register<TrafficManager>("TrafficManager")
        .Field("vehicleCamera", &TrafficManager::vehicleCamera)
        .Field("getInButton", &TrafficManager::getInButton)
        .Field("getOutButton", &TrafficManager::getOutButton)
        .Field("controlMode", &TrafficManager::controlMode)
        .Operation("GetInButton", &TrafficManager::GetInButton)
        .Operation("GetOutButton", &TrafficManager::GetOutButton)
        .Operation<bool>("ShowGetInButton", &TrafficManager::ShowGetInButton);

    registry.Register<TrafficDriver>("TrafficDriver")
        .Field("travelSide", &TrafficDriver::travelSide)
        .Field("routeStatus", &TrafficDriver::routeStatus)
        .Field("currentNode", &TrafficDriver::currentNode)
        .Field("nextNode", &TrafficDriver::nextNode)
        .Field("cruiseSpeed", &TrafficDriver::cruiseSpeed)
        .Field("cornerSpeed", &TrafficDriver::cornerSpeed)
        .Field("minimumGap", &TrafficDriver::minimumGap)
        .Field("timeGap", &TrafficDriver::timeGap)
        .Field("lookAhead", &TrafficDriver::lookAhead)
        .Field("unstickTime", &TrafficDriver::unstickTime)
        .Field("arriveDistance", &TrafficDriver::arriveDistance)
        .Field("entryVolumeRange", &TrafficDriver::entryVolumeRange)
        .Field("laneOffset", &TrafficDriver::laneOffset)
        .Field("obstacleDistance", &TrafficDriver::obstacleDistance)
        .Field("stoppedTime", &TrafficDriver::stoppedTime)
        .Field("blocked", &TrafficDriver::blocked)
        .Field("waitingAtJunction", &TrafficDriver::waitingAtJunction)
        .Field("unsticks", &TrafficDriver::unsticks)
        .Field("turnLegs", &TrafficDriver::turnLegs)
        .Field("turningRound", &TrafficDriver::turningRound);

    registry.Register<VehicleParking>("VehicleParking")
        .Field("spotName", &VehicleParking::spotName)
        .Field("spotCount", &VehicleParking::spotCount)
        .Field("templates", &VehicleParking::templates)
        .Field("parked", &VehicleParking::parked)
        .Operation("Park", &VehicleParking::Park);

    registry.Register<AICarController>("AICarController")
        .Field("navigationMode", &AICarController::navigationMode)
        .Field("target", &AICarController::target)
        .Field("targetTag", &AICarController::targetTag)
        .Field("stopFollowingDistance", &AICarController::stopFollowingDistance)
        .Field("areaMask", &AICarController::areaMask)
        .Field("cruiseSpeed", &AICarController::cruiseSpeed)
        .Field("cornerSpeed", &AICarController::cornerSpeed)
        .Field("maxSteerAngle", &AICarController::maxSteerAngle)
        .Field("repathTime", &AICarController::repathTime)
        .Field("stuckTime", &AICarController::stuckTime)
        .Field("targetSearchRadius", &AICarController::targetSearchRadius)
        .Field("isAIDriving", &AICarController::isAIDriving)
        .Field("steerInput", &AICarController::steerInput)
        .Field("throttleInput", &AICarController::throttleInput)
        .Field("brakeInput", &AICarController::brakeInput)
        .Field("handbrakeInput", &AICarController::handbrakeInput)
        .Field("remainingDistance", &AICarController::remainingDistance)
        .Field("offRouteDistance", &AICarController::offRouteDistance)
        .Field("remainingDistance", &AICarController::remainingDistance)
        .Operation<GameObject*>("DriveTo", &AICarController::DriveToObject)
        .Operation("Stop", &AICarController::Stop);
}

}  // namespace engine
