#include "platform/packages/vehicles/VehicleCamera.h"

#include <cmath>

#include "platform/engine/Clock.h"
#include "platform/engine/Transform.h"
#include "platform/input/TouchInput.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace engine {

void VehicleCamera::SetTarget(Transform* newTarget, const std::vector<VehicleView>& newViews, float newDistance,
                              float newHeight, float newAngle) {
    target = newTarget;
    views = newViews;
    distance = newDistance;
    height = newHeight;
    angle = newAngle;
    currentView = -1;
    Snap();
}

void VehicleCamera::NextView() {
    if (views.empty()) return;
    currentView = (currentView + 1) % static_cast<int>(views.size());
    distance = views[currentView].distance;
    height = views[currentView].height;
    angle = views[currentView].angle;
}

void VehicleCamera::Snap() { Place(0, true); }

void VehicleCamera::LateUpdate() {
    if (TouchInput::Current().GetButtonDown("VehicleView")) NextView();
    Place(Time().deltaTime, false);
}

void VehicleCamera::Place(float dt, bool immediate) {
    Transform* t = target.Get();
    if (!t) return;
    Vector3 forward = t->forward();
    forward.y = 0;
    if (math::Length(forward) > 0.01f) {
        float wanted = std::atan2(forward.x, forward.z) * math::Rad2Deg;
        heading = immediate ? wanted : heading + math::DeltaAngle(heading, wanted) * math::Clamp01(followSpeed * dt);
    }
    Quaternion yaw = math::AngleAxis(heading, math::Up);
    Vector3 pivot = t->position() + math::Up * lookHeight;
    Vector3 wantedPosition = t->position() + math::Up * height - (yaw * math::Forward) * distance;

    // Pull in along the line from the vehicle to the wanted place at the first obstacle.
    Vector3 toCamera = wantedPosition - pivot;
    float reach = math::Length(toCamera);
    if (reach > 0.01f) {
        Vector3 dir = toCamera / reach;
        Transform& vehicleRoot = t->root();
        for (const RaycastHit& hit :
             Physics::RaycastAll(pivot, dir, reach + clipMargin, obstacleMask, QueryTriggerInteraction::Ignore)) {
            Collider* c = hit.collider.Get();
            if (!c || c->transform().IsChildOf(vehicleRoot) || &c->transform() == &vehicleRoot) continue;
            reach = std::max(0.2f, hit.distance - clipMargin);
            break;
        }
        wantedPosition = pivot + dir * std::min(reach, math::Length(toCamera));
    }
    Transform& self = transform();
    self.SetPosition(wantedPosition);
    Vector3 look = pivot - wantedPosition;
    Quaternion facing = math::LookRotation(math::Length(look) > 0.01f ? look : yaw * math::Forward);
    // Designers' angle tilts the view further down than the line to the pivot.
    float extra = angle - std::asin(math::Clamp(-math::Normalize(look).y, -1.0f, 1.0f)) * math::Rad2Deg;
    self.SetRotation(facing * math::AngleAxis(std::max(0.0f, extra) * 0.5f, math::Right));
}

}  // namespace engine
