#pragma once
// An aim inverse-kinematics solver: turns `bones` (first to last, e.g. spine
// then arm) so that `axis` of `aimTransform` (a weapon's barrel) points at
// `target`, blended by `positionWeight` in [0, 1] (the aim point moves that
// far from where the axis points at rest to the target). Each bone takes an equal
// share of the remaining turn and the last one finishes it; without bones the
// aim transform itself turns.
//
// The solver keeps the bones' rest rotations: it puts them back before each
// solve and whenever it is disabled, its weight drops to 0 or a bone leaves
// the list, so a solve never accumulates. A bone that something else posed
// since the last solve (a Skeleton, every frame) is left as posed: that pose
// is the new rest, and the solve bends it on top. Solving happens in
// LateUpdate, after animation and gameplay moved things.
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
    struct Bend {
        Ref<Transform> bone;
        Quaternion rest;
        Quaternion solved;
    };
    std::vector<Bend> rest;
};

}  // namespace engine
