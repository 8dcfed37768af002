#pragma once
// Conversions between the game's glm types and Bullet's (physics layer only).
#include <btBulletDynamicsCommon.h>

#include "platform/engine/Math.h"

namespace engine::bullet {

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }
inline Vector3 ToGlm(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline Quaternion ToGlm(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

inline bool IsFinite(float v) { return std::isfinite(v); }
inline bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Transforms equal within float noise (0.1 mm), so an unchanged pose
// recomputed from a moved parent is not taken for a change.
inline bool NearlyEqual(const btTransform& a, const btTransform& b) {
    const btScalar eps = btScalar(1e-4);
    if ((a.getOrigin() - b.getOrigin()).length2() > eps * eps) return false;
    btQuaternion qa = a.getRotation(), qb = b.getRotation();
    return btFabs(btFabs(qa.dot(qb)) - btScalar(1)) < btScalar(1e-6);
}

}  // namespace engine::bullet
