#include "platform/packages/camera/FreeLookRig.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/graphics/Camera.h"
#include "platform/input/TouchInput.h"
#include "platform/physics/Collider.h"

namespace engine {

void FreeLookRig::Awake() {
    if (!cam) cam = GetComponentInChildren<Camera>(true);
    if (Camera* c = cam.Get()) {
        restFieldOfView = c->fieldOfView;
        restCameraPosition = c->transform().localPosition();
    }
    lookAngle = math::EulerAngles(transform().rotation()).y;
}

Transform* FreeLookRig::Pivot() const {
    if (Transform* p = pivot.Get()) return p;
    return transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
}

Transform* FreeLookRig::FollowedTarget() {
    if (!target && autoTargetPlayer)
        if (GameObject* player = world().FindWithTag("Player")) target = &player->transform();
    return target.Get();
}

void FreeLookRig::Update() {
    if (GameObject* locked = lockTarget.Get(); locked && !locked->activeInHierarchy()) lockTarget = nullptr;
    if (GameObject* locked = lockTarget.Get()) {
        const Collider* body = locked->GetComponent<Collider>();
        Face(body && body->IsEnabled() ? body->bounds().center : locked->transform().position());
        return;
    }
    const TouchInput& input = TouchInput::Current();
    float x = input.GetAxis(horizontalAxis);
    float y = input.GetAxis(verticalAxis);
    float scale = turnSpeed * lookSensitivity;
    if (std::isfinite(x)) lookAngle = math::WrapAngle(lookAngle + x * scale);
    // Moving the look up (positive axis) tilts the view up, i.e. negative tilt.
    if (std::isfinite(y)) tiltAngle -= y * scale;
    ApplyRotation(false);
}

void FreeLookRig::ApplyRotation(bool immediate) {
    tiltAngle = math::Clamp(tiltAngle, -tiltMin, tiltMax);
    Quaternion heading = math::Euler(0, lookAngle, 0);
    Quaternion tilt = math::Euler(tiltAngle, 0, 0);
    Transform* p = Pivot();
    float dt = Time().deltaTime;
    if (immediate || turnSmoothing <= 0) {
        transform().SetLocalRotation(heading);
        if (p) p->SetLocalRotation(tilt);
        return;
    }
    float t = turnSmoothing * dt;
    transform().SetLocalRotation(math::Slerp(transform().localRotation(), heading, t));
    if (p) p->SetLocalRotation(math::Slerp(p->localRotation(), tilt, t));
}

void FreeLookRig::LockOn(GameObject* target) { lockTarget = target; }

void FreeLookRig::Face(const Vector3& point) {
    Camera* c = cam.Get();
    // The camera sits off the pivot (over the shoulder), so where it looks
    // from depends on the angles themselves; a few rounds settle it.
    for (int round = 0; round < 4; ++round) {
        Vector3 from = c ? c->transform().position() : transform().position();
        Vector3 to = point - from;
        float flat = std::sqrt(to.x * to.x + to.z * to.z);
        if (flat < 1e-4f && std::fabs(to.y) < 1e-4f) return;
        lookAngle = math::WrapAngle(std::atan2(to.x, to.z) * math::Rad2Deg);
        tiltAngle = std::atan2(-to.y, flat) * math::Rad2Deg;
        ApplyRotation(true);
    }
}

void FreeLookRig::LateUpdate() {
    ApplyZoom();
    Transform* followed = FollowedTarget();
    if (!followed) return;
    Vector3 goal = followed->position();
    if (moveSpeed <= 0) {
        transform().SetPosition(goal);
        return;
    }
    transform().SetPosition(math::Lerp(transform().position(), goal, Time().deltaTime * moveSpeed));
}

void FreeLookRig::SetSensitivity(float value) {
    if (value > 0 && value <= 1) lookSensitivity = value;
}

void FreeLookRig::SetFieldOfView(float degrees) {
    restFieldOfView = degrees;
    // While zoomed the blend carries the view back to it.
    if (zoom <= 0)
        if (Camera* c = cam.Get()) c->SetFieldOfView(degrees);
}

void FreeLookRig::SetAimZoom(AimZoom mode) {
    zoomMode = mode;
    if (mode != AimZoom::Out) zoomFieldOfView = mode == AimZoom::Scoped ? scopedFieldOfView : aimFieldOfView;
}

void FreeLookRig::ApplyZoom() {
    float goal = zoomMode == AimZoom::Out ? 0.0f : 1.0f;
    if (zoom == goal && zoom == 0) return;  // at rest the camera is the scene's to place
    float step = zoomTime > 0 ? Time().deltaTime / zoomTime : 1.0f;
    zoom = goal > zoom ? std::min(goal, zoom + step) : std::max(goal, zoom - step);
    Camera* c = cam.Get();
    if (!c) return;
    float eased = zoom * zoom * (3 - 2 * zoom);
    c->SetFieldOfView(math::Lerp(restFieldOfView, zoomFieldOfView, eased));
    c->transform().SetLocalPosition(math::Lerp(restCameraPosition, aimCameraPosition, eased));
}

float FreeLookRig::FieldOfView() const {
    const Camera* c = cam.Get();
    return c ? c->fieldOfView : 0.0f;
}

void FreeLookRig::SnapToRotation(const Quaternion& rotation) {
    lookAngle = math::WrapAngle(math::EulerAngles(rotation).y);
    ApplyRotation(true);
    if (Transform* followed = FollowedTarget()) transform().SetPosition(followed->position());
}

}  // namespace engine
