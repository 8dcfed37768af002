/*
 * Exposes the aim solver to the type registry under string names that are separate from the C++
 * identifiers, so renaming a member in code does not require changing its registered name.
 */
#include "platform/packages/aimik/AimIKComponents.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/packages/aimik/AimIK.h"

namespace engine {

void RegisterAimIKComponents(TypeRegistry& registry) {
    registry.Register<AimIK>("AimIK")
        .Field("aimTransform", &AimIK::aimTransform)
        .Field("target", &AimIK::target)
        .Field("bones", &AimIK::bones)
        .Field("axis", &AimIK::axis)
        .Field("positionWeight", &AimIK::positionWeight)
        .Operation<float>("SetPositionWeight", &AimIK::SetPositionWeight)
        .Operation<bool>("SetEnabled", &Component::SetEnabled);
}

}  // namespace engine
