#include "platform/physics/bullet/BoxRay.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

namespace engine::bullet {

bool RayBox(const btCollisionObject& object, const btVector3& from, const btVector3& to, btScalar& fraction,
            btVector3& normal) {
    const auto* box = static_cast<const btBoxShape*>(object.getCollisionShape());
    const btTransform& pose = object.getWorldTransform();
    btTransform inverse = pose.inverse();
    btVector3 a = inverse * from, b = inverse * to, d = b - a;
    btVector3 half = box->getHalfExtentsWithMargin();
    btScalar enter = 0, leave = 1;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (btFabs(d[i]) < SIMD_EPSILON) {
            if (a[i] < -half[i] || a[i] > half[i]) return false;
            continue;
        }
        btScalar t0 = (-half[i] - a[i]) / d[i], t1 = (half[i] - a[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            axis = i;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    if (axis < 0) return false;
    btVector3 local(0, 0, 0);
    local[axis] = d[axis] > 0 ? -1 : 1;
    fraction = enter;
    normal = pose.getBasis() * local;
    return true;
}

}  // namespace engine::bullet
