#include "platform/packages/camera/RegisterCamera.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/graphics/Camera.h"
#include "platform/packages/camera/FreeLookRig.h"

namespace engine {

void RegisterCameraComponents(TypeRegistry& registry) {
    registry.Register<FreeLookRig>("FreeLookRig")
        .Field("target", &FreeLookRig::target)
        .Field("autoTargetPlayer", &FreeLookRig::autoTargetPlayer)
        .Field("pivot", &FreeLookRig::pivot)
        .Field("cam", &FreeLookRig::cam)
        .Field("moveSpeed", &FreeLookRig::moveSpeed)
        .Field("turnSpeed", &FreeLookRig::turnSpeed)
        .Field("turnSmoothing", &FreeLookRig::turnSmoothing)
        .Field("tiltMax", &FreeLookRig::tiltMax)
        .Field("tiltMin", &FreeLookRig::tiltMin)
        .Field("horizontalAxis", &FreeLookRig::horizontalAxis)
        .Field("verticalAxis", &FreeLookRig::verticalAxis)
        .Field("aimCameraPosition", &FreeLookRig::aimCameraPosition)
        .Field("aimFieldOfView", &FreeLookRig::aimFieldOfView)
        .Field("scopedFieldOfView", &FreeLookRig::scopedFieldOfView)
        .Field("zoomTime", &FreeLookRig::zoomTime)
        .Field("lookAngle", &FreeLookRig::lookAngle)
        .Field("tiltAngle", &FreeLookRig::tiltAngle)
        .Field("lookSensitivity", &FreeLookRig::lookSensitivity)
        .Field("zoom", &FreeLookRig::zoom)
        .Operation<float>("SetSensitivity", &FreeLookRig::SetSensitivity)
        .Field("lockTarget", &FreeLookRig::lockTarget)
        .Operation<float>("SetFieldOfView", &FreeLookRig::SetFieldOfView)
        .Operation<GameObject*>("LockOn", &FreeLookRig::LockOn);
}

}  // namespace engine
