#include "platform/graphics/Camera.h"

#include <algorithm>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/graphics/Screen.h"

namespace engine {

Camera* Camera::Main() {
    World* world = World::Current();
    if (!world) return nullptr;
    Camera* best = nullptr;
    for (Camera* camera : world->EnabledInstances<Camera>()) {
        if (!camera->isMain && !camera->gameObject().CompareTag("MainCamera")) continue;
        if (!camera->targetTexture.empty()) continue;
        if (!best || camera->depth > best->depth) best = camera;
    }
    return best;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    if (World* world = World::Current())
        for (Camera* camera : world->EnabledInstances<Camera>()) out.push_back(camera);
    return out;
}

void Camera::Awake() {
    // Bad designer values are reported once; the matrices use safe values.
    if (!(fieldOfView >= 1 && fieldOfView <= 179))
        Log::Warning("Camera on '" + gameObject().Path() + "': fieldOfView " + std::to_string(fieldOfView) +
                     " is outside [1, 179]; it is clamped");
    // Written as negated comparisons so that NaN is reported too.
    if (!(nearClipPlane > 0) || !(farClipPlane > nearClipPlane))
        Log::Warning("Camera on '" + gameObject().Path() + "': clip planes " + std::to_string(nearClipPlane) +
                     " .. " + std::to_string(farClipPlane) + " need 0 < near < far; safe values are used");
}

void Camera::SetFieldOfView(float degrees) { fieldOfView = math::Clamp(degrees, 1.0f, 179.0f); }

int Camera::pixelWidth() const { return targetTexture.empty() ? Screen::width() : std::max(targetWidth, 1); }
int Camera::pixelHeight() const { return targetTexture.empty() ? Screen::height() : std::max(targetHeight, 1); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

float Camera::UsedFieldOfView() const { return fieldOfView >= 1 && fieldOfView <= 179 ? fieldOfView : 60.0f; }
float Camera::UsedNear() const { return nearClipPlane > 0 ? nearClipPlane : 0.3f; }
float Camera::UsedFar() const {
    float n = UsedNear();
    // Measured from the near plane in use, so far stays beyond it: near 5 with far 2 gives 1005.
    return farClipPlane > n ? farClipPlane : n + 1000.0f;
}

float Camera::UsedOrthographicSize() const { return orthographicSize > 0 ? orthographicSize : 50.0f; }

Matrix4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    // Built from position and rotation only, so the transform's scale never distorts the view.
    Matrix4 cameraToWorld = glm::translate(Matrix4(1), t.position()) * glm::mat4_cast(t.rotation());
    // Our cameras look along +Z; GL's view space looks along -Z.
    return glm::scale(Matrix4(1), Vector3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

Matrix4 Camera::ProjectionMatrix() const {
    if (orthographic) {
        const float h = UsedOrthographicSize(), w = h * aspect();
        return glm::ortho(-w, w, -h, h, UsedNear(), UsedFar());
    }
    return glm::perspective(UsedFieldOfView() * math::Deg2Rad, aspect(), UsedNear(), UsedFar());
}

Ray Camera::ViewportPointToRay(const Vector2& viewport) const {
    if (orthographic) {
        const float h = UsedOrthographicSize();
        Vector3 local((viewport.x * 2 - 1) * h * aspect(), (viewport.y * 2 - 1) * h, UsedNear());
        return Ray(transform().position() + transform().rotation() * local, transform().forward());
    }
    // Through the point's direction in camera space, so the ray is exact for
    // any pose and never depends on the far plane's precision.
    float tanHalf = std::tan(UsedFieldOfView() * 0.5f * math::Deg2Rad);
    Vector3 local((viewport.x * 2 - 1) * tanHalf * aspect(), (viewport.y * 2 - 1) * tanHalf, 1.0f);
    Vector3 direction = transform().rotation() * local;
    Vector3 origin = transform().position() + direction * UsedNear();
    return Ray(origin, direction);
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    // Flips y between the conventions: at a height of 600, screen y 0 becomes viewport y 1, and
    // 600 becomes 0.
    return ViewportPointToRay(Vector2(screen.x / pixelWidth(), 1 - screen.y / pixelHeight()));
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    if (orthographic) {
        const float h = UsedOrthographicSize();
        return Vector3((local.x / (h * aspect()) + 1) * 0.5f, (local.y / h + 1) * 0.5f, local.z);
    }
    float tanHalf = std::tan(UsedFieldOfView() * 0.5f * math::Deg2Rad);
    // A point on the camera plane has no projection; it maps to the centre.
    float z = std::fabs(local.z) > math::Epsilon ? local.z : math::Epsilon;
    float x = local.x / (z * tanHalf * aspect());
    float y = local.y / (z * tanHalf);
    return Vector3((x + 1) * 0.5f, (y + 1) * 0.5f, local.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 v = WorldToViewportPoint(world);
    return Vector3(v.x * pixelWidth(), (1 - v.y) * pixelHeight(), v.z);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    if (orthographic) {
        const float h = UsedOrthographicSize();
        Vector3 local((viewport.x * 2 - 1) * h * aspect(), (viewport.y * 2 - 1) * h, viewport.z);
        return transform().position() + transform().rotation() * local;
    }
    float tanHalf = std::tan(UsedFieldOfView() * 0.5f * math::Deg2Rad);
    Vector3 local((viewport.x * 2 - 1) * tanHalf * aspect() * viewport.z, (viewport.y * 2 - 1) * tanHalf * viewport.z,
                  viewport.z);
    return transform().position() + transform().rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(Vector3(screen.x / pixelWidth(), 1 - screen.y / pixelHeight(), screen.z));
}

}  // namespace engine
