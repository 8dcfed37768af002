/*
 * Binds the free-look rig to the type registry: its settings, its current angles and two setters
 * that take a float. The strings are the keys, so renaming a C++ member leaves its key unchanged.
 */
#include "platform/packages/camera/CameraComponents.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/graphics/Camera.h"
#include "platform/packages/camera/FreeLookCam.h"

namespace engine {

void RegisterCameraComponents(TypeRegistry& registry) {
    // SetSensitivity and SetFieldOfView go in as operations, since one checks its range and the
    // other forwards to the camera.
    registry.Register<FreeLookCam>("FreeLookCam")
        .Field("target", &FreeLookCam::target)
        .Field("autoTargetPlayer", &FreeLookCam::autoTargetPlayer)
        .Field("pivot", &FreeLookCam::pivot)
        .Field("cam", &FreeLookCam::cam)
        .Field("moveSpeed", &FreeLookCam::moveSpeed)
        .Field("turnSpeed", &FreeLookCam::turnSpeed)
        .Field("turnSmoothing", &FreeLookCam::turnSmoothing)
        .Field("tiltMax", &FreeLookCam::tiltMax)
        .Field("tiltMin", &FreeLookCam::tiltMin)
        .Field("horizontalAxis", &FreeLookCam::horizontalAxis)
        .Field("verticalAxis", &FreeLookCam::verticalAxis)
        .Field("lookAngle", &FreeLookCam::lookAngle)
        .Field("tiltAngle", &FreeLookCam::tiltAngle)
        .Field("lookSensitivity", &FreeLookCam::lookSensitivity)
        .Operation<float>("SetSensitivity", &FreeLookCam::SetSensitivity)
        .Operation<float>("SetFieldOfView", &FreeLookCam::SetFieldOfView);
}

}  // namespace engine
