#include "player/CamRecoil.h"

#include <cmath>

#include "platform/engine/Singleton.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace game {

using namespace engine;

namespace {
// Spherical interpolation of vectors: direction by angle, length linearly.
Vector3 SlerpVector(const Vector3& from, const Vector3& to, float t) {
    t = math::Clamp01(t);
    float fromLength = math::Length(from), toLength = math::Length(to);
    if (fromLength < math::Epsilon || toLength < math::Epsilon) return math::Lerp(from, to, t);
    Vector3 a = from / fromLength, b = to / toLength;
    float angle = std::acos(math::Clamp(math::Dot(a, b), -1.0f, 1.0f));
    Vector3 direction;
    if (angle < 1e-4f) {
        direction = math::Normalize(math::Lerp(a, b, t));
    } else {
        float s = std::sin(angle);
        direction = a * (std::sin((1 - t) * angle) / s) + b * (std::sin(t * angle) / s);
    }
    return direction * math::LerpUnclamped(fromLength, toLength, t);
}
}  // namespace

CamRecoil* CamRecoil::Instance() { return Singleton<CamRecoil>::Instance(); }

void CamRecoil::Awake() { Singleton<CamRecoil>::Claim(*this); }

void CamRecoil::FixedUpdate() {
    float h = Time().fixedDeltaTime;
    currentRotation = math::Lerp(currentRotation, Vector3(0), returnSpeed * h);
    Rot = SlerpVector(Rot, currentRotation, rotationSpeed * h);
    transform().SetLocalRotation(math::Euler(Rot));
}

void CamRecoil::Fire() {
    Random& random = world().random;
    currentRotation.x -= recoilRotation.x;
    currentRotation.y += random.Range(-recoilRotation.y, recoilRotation.y);
    currentRotation.z += random.Range(-recoilRotation.z, recoilRotation.z);
}

void CamRecoil::Shake(float degrees) {
    if (degrees <= 0) return;
    Random& random = world().random;
    currentRotation += Vector3(random.Range(-degrees, degrees), random.Range(-degrees, degrees),
                               random.Range(-degrees, degrees));
}

void CamRecoil::ExplosionAt(const Vector3& position) {
    float distance = math::Distance(transform().position(), position);
    if (distance < kShakeDistance) Shake(kShakeDegrees * (1 - distance / kShakeDistance));
}

}  // namespace game
