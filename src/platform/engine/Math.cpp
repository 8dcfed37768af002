#include "platform/engine/Math.h"

namespace engine::math {

Vector3 EulerAngles(const Quaternion& q) {
    // Decompose q = Ry * Rx * Rz.
    Vector3 f = q * Vector3(0, 0, 1);
    Vector3 u = q * Vector3(0, 1, 0);
    Vector3 r = q * Vector3(1, 0, 0);
    float pitch = std::asin(Clamp(-f.y, -1.0f, 1.0f));
    float yaw, roll;
    if (std::fabs(f.y) < 0.9999f) {
        yaw = std::atan2(f.x, f.z);
        roll = std::atan2(r.y, u.y);
    } else {
        // Looking straight up or down: fold roll into yaw.
        yaw = std::atan2(-r.z, r.x);
        roll = 0.0f;
    }
    auto wrap360 = [](float deg) {
        float a = std::fmod(deg, 360.0f);
        if (a < 0) a += 360.0f;
        if (a >= 360.0f) a -= 360.0f;
        return a;
    };
    return {wrap360(pitch * Rad2Deg), wrap360(yaw * Rad2Deg), wrap360(roll * Rad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = Normalize(forward);
    if (SqrLength(f) < Epsilon) return Identity();
    Vector3 r = glm::cross(up, f);
    if (SqrLength(r) < Epsilon) {
        // forward is parallel to up: pick any right vector.
        r = glm::cross(Vector3(1, 0, 0), f);
        if (SqrLength(r) < Epsilon) r = glm::cross(Vector3(0, 0, 1), f);
    }
    r = Normalize(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::fabs(glm::dot(a, b));
    return 2.0f * std::acos(Clamp(d, 0.0f, 1.0f)) * Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle < Epsilon) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace engine::math
