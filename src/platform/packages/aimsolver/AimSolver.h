#pragma once
// An aim inverse-kinematics solver: turns `bones` (first to last, e.g. spine
// then arm) so that `axis` of `aimTransform` (a weapon's barrel) points at
// `target`, blended by `positionWeight` in [0, 1] (the aim point moves that
// far from where the axis points at rest to the target). Each bone takes an equal
// share of the remaining turn and the last one finishes it; without bones the
// aim transform itself turns.
//
// Nothing animates the bones here, so the solver keeps their rest rotations:
// it puts them back before each solve and whenever it is disabled, its weight
// drops to 0 or a bone leaves the list. A solve therefore never accumulates.
// Solving happens in LateUpdate, after animation and gameplay moved things.
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {

class AimSolver : public Component {
public:
    Ref<Transform> aimTransform;
    Ref<Transform> target;
    std::vector<Ref<Transform>> bones;
    Vector3 axis{0, 0, 1};       // in aimTransform's local space
    float positionWeight = 1;    // clamped to [0, 1] when solving

    void LateUpdate() override;
    void OnDisable() override;

    void SetPositionWeight(float weight) { positionWeight = weight; }
    // Angle in degrees between the aim axis and the direction to the target; 0 without both.
    float AimError() const;

private:
    void RestorePose();
    std::vector<std::pair<Ref<Transform>, Quaternion>> rest;
};

}  // namespace engine
