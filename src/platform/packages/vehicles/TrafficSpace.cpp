#include "platform/packages/vehicles/TrafficSpace.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/packages/vehicles/LaneNode.h"

namespace engine {
namespace {

float Cross2(float ax, float az, float bx, float bz) { return ax * bz - az * bx; }

float PointSegmentSq(const Vector3& p, const Vector3& a, const Vector3& b) {
    float dx = b.x - a.x, dz = b.z - a.z;
    float len = dx * dx + dz * dz;
    float t = len > 1e-9f ? math::Clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / len, 0.0f, 1.0f) : 0.0f;
    float ex = a.x + dx * t - p.x, ez = a.z + dz * t - p.z;
    return ex * ex + ez * ez;
}

// Closest distance between two segments on the ground plane.
float SegmentDistance(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    float d1 = Cross2(b.x - a.x, b.z - a.z, c.x - a.x, c.z - a.z);
    float d2 = Cross2(b.x - a.x, b.z - a.z, d.x - a.x, d.z - a.z);
    float d3 = Cross2(d.x - c.x, d.z - c.z, a.x - c.x, a.z - c.z);
    float d4 = Cross2(d.x - c.x, d.z - c.z, b.x - c.x, b.z - c.z);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return 0;
    float best = std::min({PointSegmentSq(a, c, d), PointSegmentSq(b, c, d), PointSegmentSq(c, a, b),
                           PointSegmentSq(d, a, b)});
    return std::sqrt(best);
}

bool SamePoint(const Vector3& a, const Vector3& b) {
    float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz < 1.0f;
}

}  // namespace

void TrafficSpace::Place(const TrafficCar& car) {
    for (TrafficCar& c : cars)
        if (c.driver == car.driver) {
            c = car;
            return;
        }
    cars.push_back(car);
}

void TrafficSpace::Remove(const TrafficDriver& driver) {
    std::erase_if(cars, [&](const TrafficCar& c) { return c.driver == &driver; });
    Release(driver);
}

uint64_t TrafficSpace::JunctionOf(const LaneNode& end) {
    // Every end at a junction links every other one there: the oldest of
    // them names it for all.
    uint64_t key = 0;
    for (const Ref<LaneNode>& link : end.links)
        if (const LaneNode* n = link.Get(); n && n != &end) key = key ? std::min(key, n->InstanceId()) : n->InstanceId();
    return key ? std::min(key, end.InstanceId()) : 0;
}

bool TrafficSpace::Claim(uint64_t junction, const TrafficDriver& driver, const Vector3& from, const Vector3& corner,
                         const Vector3& to) {
    for (const JunctionClaim& c : claims) {
        if (c.junction != junction) continue;
        if (c.driver == &driver) return true;
        if (SamePoint(c.from, from)) continue;  // behind it in the same lane
        const Vector3* mine[2][2] = {{&from, &corner}, {&corner, &to}};
        const Vector3* theirs[2][2] = {{&c.from, &c.corner}, {&c.corner, &c.to}};
        for (auto& m : mine)
            for (auto& o : theirs)
                if (SegmentDistance(*m[0], *m[1], *o[0], *o[1]) < PathClearance) return false;
    }
    claims.push_back({junction, &driver, from, corner, to});
    return true;
}

void TrafficSpace::Release(const TrafficDriver& driver) {
    std::erase_if(claims, [&](const JunctionClaim& c) { return c.driver == &driver; });
}

}  // namespace engine
