#include "platform/packages/aimik/AimIK.h"

#include <cmath>

#include "platform/engine/Transform.h"

namespace engine {

namespace {
Vector3 AxisOf(const Transform& aim, const Vector3& localAxis) {
    return math::Normalize(aim.TransformDirection(localAxis));
}
}  // namespace

void AimIK::RestorePose() {
    for (auto& [bone, rotation] : rest)
        if (Transform* t = bone.Get()) t->SetLocalRotation(rotation);
    // Clearing makes a second restore do nothing, so it cannot overwrite later changes to the
    // bones.
    rest.clear();
}

void AimIK::OnDisable() { RestorePose(); }

float AimIK::AimError() const {
    const Transform* aim = aimTransform.Get();
    const Transform* goal = target.Get();
    if (!aim || !goal) return 0;
    return math::Angle(AxisOf(*aim, axis), goal->position() - aim->position());
}

void AimIK::LateUpdate() {
    RestorePose();
    Transform* aim = aimTransform.Get();
    Transform* goal = target.Get();
    float weight = std::isfinite(positionWeight) ? math::Clamp01(positionWeight) : 0.0f;
    if (!aim || !goal || weight <= 0 || math::SqrLength(axis) < math::Epsilon) return;

    std::vector<Transform*> chain;
    for (const auto& bone : bones)
        if (Transform* t = bone.Get()) chain.push_back(t);
    if (chain.empty()) chain.push_back(aim);
    for (Transform* t : chain) rest.emplace_back(t, t->localRotation());

    // The weighted aim direction is fixed first; the bones then share the turn towards it.
    Vector3 toTarget = goal->position() - aim->position();
    if (math::SqrLength(toTarget) < math::Epsilon) return;
    Vector3 start = AxisOf(*aim, axis);
    Vector3 wanted = math::Slerp(math::Identity(), glm::rotation(start, math::Normalize(toTarget)), weight) * start;
    for (size_t i = 0; i < chain.size(); ++i) {
        Quaternion full = glm::rotation(AxisOf(*aim, axis), math::Normalize(wanted));
        float share = 1.0f / static_cast<float>(chain.size() - i);
        Transform* bone = chain[i];
        bone->SetRotation(glm::normalize(math::Slerp(math::Identity(), full, share) * bone->rotation()));
    }
}

}  // namespace engine
