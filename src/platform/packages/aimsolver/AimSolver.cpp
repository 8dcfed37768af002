#include "platform/packages/aimsolver/AimSolver.h"

#include <cmath>

#include "platform/engine/Transform.h"

namespace engine {

namespace {
Vector3 AxisOf(const Transform& aim, const Vector3& localAxis) {
    return math::Normalize(aim.TransformDirection(localAxis));
}
}  // namespace

void AimSolver::RestorePose() {
    // A bone posed again since the solve (a Skeleton writes every frame) already
    // holds this frame's rest rotation; putting last frame's back would freeze it.
    for (const Bend& b : rest)
        if (Transform* t = b.bone.Get(); t && t->localRotation() == b.solved) t->SetLocalRotation(b.rest);
    rest.clear();
}

void AimSolver::OnDisable() { RestorePose(); }

float AimSolver::AimError() const {
    const Transform* aim = aimTransform.Get();
    const Transform* goal = target.Get();
    if (!aim || !goal) return 0;
    return math::Angle(AxisOf(*aim, axis), goal->position() - aim->position());
}

void AimSolver::LateUpdate() {
    RestorePose();
    Transform* aim = aimTransform.Get();
    Transform* goal = target.Get();
    float weight = std::isfinite(positionWeight) ? math::Clamp01(positionWeight) : 0.0f;
    if (!aim || !goal || weight <= 0 || math::SqrLength(axis) < math::Epsilon) return;

    std::vector<Transform*> chain;
    for (const auto& bone : bones)
        if (Transform* t = bone.Get()) chain.push_back(t);
    if (chain.empty()) chain.push_back(aim);
    for (Transform* t : chain) rest.push_back(Bend{Ref<Transform>(t), t->localRotation(), t->localRotation()});

    // Aim at a point between where the axis points at rest and the target,
    // by weight; a few passes absorb the shift each bone gives the aim point.
    Vector3 start = aim->position();
    float reach = math::Distance(goal->position(), start);
    if (reach < math::Epsilon) return;
    Vector3 goalPoint = math::Lerp(start + AxisOf(*aim, axis) * reach, goal->position(), weight);
    constexpr int kPasses = 4;
    bool reached = false;
    for (int pass = 0; pass < kPasses && !reached; ++pass)
        for (size_t i = 0; i < chain.size(); ++i) {
            Vector3 toGoal = goalPoint - aim->position();
            if (math::SqrLength(toGoal) < math::Epsilon) {
                reached = true;
                break;
            }
            Quaternion full = glm::rotation(AxisOf(*aim, axis), math::Normalize(toGoal));
            float share = 1.0f / static_cast<float>(chain.size() - i);
            Transform* bone = chain[i];
            bone->SetRotation(glm::normalize(math::Slerp(math::Identity(), full, share) * bone->rotation()));
        }
    for (Bend& b : rest)
        if (Transform* t = b.bone.Get()) b.solved = t->localRotation();
}

}  // namespace engine
