#include "platform/packages/vehicles/AICarController.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Clock.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/navigation/NavMesh.h"
#include "platform/packages/vehicles/Vehicle.h"

namespace engine {

void AICarController::OnEnable() {
    if (!vehicle) vehicle = GetComponent<Vehicle>();
    repathTimer = 0;
    stuckTimer = 0;
    reverseTimer = 0;
}

void AICarController::Drive(Transform* newTarget) {
    target = newTarget;
    stopped = false;
    isAIDriving = true;
    repathTimer = 0;
}

void AICarController::DriveToObject(GameObject* object) { Drive(object ? &object->transform() : nullptr); }

void AICarController::Stop() {
    stopped = true;
    steerInput = throttleInput = 0;
    brakeInput = 1;
    handbrakeInput = 1;
    if (Vehicle* v = vehicle.Get()) v->SetInput(0, 0, 1);
}

Transform* AICarController::CurrentTarget() {
    if (Transform* t = target.Get()) return t;
    if (targetTag.empty()) return nullptr;
    GameObject* tagged = world().FindWithTag(targetTag);
    return tagged ? &tagged->transform() : nullptr;
}

void AICarController::Plan(const Vector3& from, const Vector3& to) {
    NavMeshPath planned;
    corner = 1;
    if (NavMesh::CalculatePath(from, to, areaMask, planned) && planned.corners.size() >= 2) {
        path = planned;
    } else {
        // Off the mesh: head straight for it.
        path.corners = {from, to};
    }
    remainingDistance = path.Length();
}

void AICarController::Update() {
    if (!isAIDriving) return;
    Vehicle* v = vehicle.Get();
    if (!v) return;
    if (stopped) {
        v->SetInput(0, 0, 1);
        return;
    }
    Transform* goal = CurrentTarget();
    if (!goal) {
        Stop();
        stopped = false;
        return;
    }
    float dt = Time().deltaTime;
    repathTimer -= dt;
    if (repathTimer <= 0) {
        repathTimer = repathTime;
        Plan(transform().position(), goal->position());
    }
    Steer(dt);
    v->SetInput(steerInput, throttleInput - brakeInput, handbrakeInput);
}

void AICarController::Steer(float dt) {
    Vehicle& v = *vehicle.Get();
    Vector3 position = transform().position();
    // Advance past corners already reached.
    while (corner < static_cast<int>(path.corners.size()) - 1 &&
           math::Distance(position * Vector3(1, 0, 1), path.corners[corner] * Vector3(1, 0, 1)) < 4)
        ++corner;
    remainingDistance = 0;
    if (corner < static_cast<int>(path.corners.size())) {
        remainingDistance = math::Distance(position, path.corners[corner]);
        for (size_t i = corner + 1; i < path.corners.size(); ++i)
            remainingDistance += math::Distance(path.corners[i - 1], path.corners[i]);
    }
    if (remainingDistance < static_cast<float>(stopFollowingDistance) || !HasRoute()) {
        steerInput = throttleInput = 0;
        brakeInput = std::fabs(v.SpeedKmh()) > 2 ? 1.0f : 0.0f;
        handbrakeInput = 1;
        return;
    }
    Vector3 aim = path.corners[std::min<size_t>(corner, path.corners.size() - 1)] - position;
    aim.y = 0;
    Vector3 forward = transform().forward();
    forward.y = 0;
    float error = math::SignedAngle(forward, aim, math::Up);
    float kmh = v.SpeedKmh();

    if (reverseTimer > 0) {
        reverseTimer -= dt;
        steerInput = error > 0 ? -1.0f : 1.0f;
        throttleInput = 0;
        brakeInput = 0.7f;
        handbrakeInput = 0;
        return;
    }
    steerInput = math::Clamp(error / std::max(maxSteerAngle, 1.0f), -1.0f, 1.0f);
    float sharp = math::Clamp01(std::fabs(error) / 90.0f);
    float wanted = math::Lerp(cruiseSpeed, cornerSpeed, sharp);
    wanted = std::min(wanted, std::max(cornerSpeed * 0.5f, remainingDistance - stopFollowingDistance) * 2.0f);
    throttleInput = kmh < wanted ? math::Clamp01((wanted - kmh) / 10.0f + 0.3f) : 0.0f;
    brakeInput = kmh > wanted + 8 ? math::Clamp01((kmh - wanted) / 20.0f) : 0.0f;
    handbrakeInput = 0;

    if (throttleInput > 0.2f && std::fabs(kmh) < 2) stuckTimer += dt;
    else stuckTimer = 0;
    if (stuckTimer > stuckTime) {
        stuckTimer = 0;
        reverseTimer = 1.5f;
    }
}

}  // namespace engine
