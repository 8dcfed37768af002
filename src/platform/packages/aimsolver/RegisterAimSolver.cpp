#include "platform/packages/aimsolver/RegisterAimSolver.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/packages/aimsolver/AimSolver.h"

namespace engine {

void RegisterAimSolverComponents(TypeRegistry& registry) {
    registry.Register<AimSolver>("AimSolver")
        .Field("aimTransform", &AimSolver::aimTransform)
        .Field("target", &AimSolver::target)
        .Field("bones", &AimSolver::bones)
        .Field("axis", &AimSolver::axis)
        .Field("positionWeight", &AimSolver::positionWeight)
        .Operation<float>("SetPositionWeight", &AimSolver::SetPositionWeight)
        .Operation<bool>("SetEnabled", &Component::SetEnabled);
}

}  // namespace engine
