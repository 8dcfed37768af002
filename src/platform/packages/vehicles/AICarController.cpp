#include "platform/packages/vehicles/AICarController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/navigation/NavMesh.h"
#include "platform/packages/vehicles/Vehicle.h"

namespace engine {

namespace {
const Vector3 kFlat(1, 0, 1);
constexpr float kCornerReach = 4;    // m from a corner at which the car makes for the next
constexpr float kRouteEndReach = 4;  // m from the end of the route that count as there
constexpr float kStartSearch = 10;   // m around a car off the allowed areas searched for them
constexpr float kEdgeMargin = 3;     // m a route's end keeps off the mesh's edge: half a car and a wheel's clearance
constexpr float kBendMargin = 4;     // m a bend keeps off the corner it goes round: a car turns wider than its route
constexpr float kKerbRise = 0.08f;   // m up from a route's corner that is a kerb, not the road's camber
constexpr float kBendSpan = 12;      // m within which two bends the same way are one turn
}  // namespace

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
    corner = 1;
    // Routes end within a couple of metres of the mesh: a target farther off
    // the allowed areas (a player on the sidewalk, the car kept to the road)
    // is driven to at their point nearest him, and a car a little off them
    // (pushed onto a kerb) starts from their point nearest it.
    NavMeshHit hit;
    int routeMask = areaMask | linkAreaMask;
    Vector3 start = NavMesh::SamplePosition(from, hit, kStartSearch, routeMask) ? hit.position : from;
    Vector3 end = NavMesh::SamplePosition(to, hit, targetSearchRadius, areaMask) ? hit.position : to;
    NavMeshPath planned;
    bool found = false;
    if (routeMask == areaMask) {
        found = NavMesh::CalculatePath(start, end, areaMask, planned);
    } else {
        NavMesh::AreaCosts costs;
        for (int area = 0; area < NavMesh::AreaCount; ++area) {
            bool link = (linkAreaMask & ~areaMask & (1 << area)) != 0;
            costs[static_cast<size_t>(area)] = NavMesh::GetAreaCost(area) * (link ? std::max(linkAreaCost, 1.0f) : 1.0f);
        }
        found = NavMesh::CalculatePath(start, end, routeMask, costs, planned);
    }
    if (found && !planned.corners.empty()) {
        if (planned.corners.size() < 2) planned.corners.push_back(planned.corners.front());  // already there
        path = planned;
        KeepOffTheEdges(to, routeMask);
    } else if (!NavMesh::HasData()) {
        // No mesh to plan on: head straight for it.
        path.corners = {from, to};
        path.status = NavMeshPathStatus::PathInvalid;
    } else {
        // No way there on the allowed areas: wait on the handbrake and try
        // again, rather than head straight at it across whatever is between.
        path.ClearCorners();
    }
    remainingDistance = path.Length();
}

namespace {

// Where the lines through a→b and c→d meet, on the ground; false when they
// run (nearly) parallel.
bool Meet(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, Vector3& at) {
    float rx = b.x - a.x, rz = b.z - a.z, sx = d.x - c.x, sz = d.z - c.z;
    float denominator = rx * sz - rz * sx;
    if (std::fabs(denominator) < 1e-3f * std::sqrt((rx * rx + rz * rz) * (sx * sx + sz * sz))) return false;
    float t = ((c.x - a.x) * sz - (c.z - a.z) * sx) / denominator;
    at = Vector3(a.x + rx * t, b.y, a.z + rz * t);
    return true;
}

// Which way the route turns at b, coming from a and going on to c: > 0 one way, < 0 the other.
float Turn(const Vector3& a, const Vector3& b, const Vector3& c) {
    return (b.x - a.x) * (c.z - b.z) - (b.z - a.z) * (c.x - b.x);
}

}  // namespace

void AICarController::KeepOffTheEdges(const Vector3& target, int routeMask) {
    // A route's corners lie on the mesh's edges: where it bends round a
    // corner and, for a target off the allowed areas, at its end. Through a
    // junction it cuts the kerb's corner in two short bends the same way.
    // A car aimed at them runs with a wheel on the kerb into whatever stands
    // there (a traffic light, a tree, a parked car). So two such bends become
    // one where their straights meet, and every bend is moved into the road,
    // away from its inside, and the end away from the target, when the point
    // there is still on the route's areas.
    std::vector<Vector3>& c = path.corners;
    std::vector<Vector3> merged{c.front()};
    for (size_t i = 1; i + 1 < c.size(); ++i) {
        Vector3 apex;
        // Not from the route's start: that is where the car happens to be, not a road's line.
        if (i >= 2 && i + 2 < c.size() && math::Distance(c[i] * kFlat, c[i + 1] * kFlat) < kBendSpan &&
            Turn(c[i - 1], c[i], c[i + 1]) * Turn(c[i], c[i + 1], c[i + 2]) > 0 &&
            Meet(c[i - 1], c[i], c[i + 1], c[i + 2], apex) && math::Distance(apex * kFlat, c[i] * kFlat) < kBendSpan &&
            math::Distance(apex * kFlat, c[i + 1] * kFlat) < kBendSpan) {
            merged.push_back(apex);
            ++i;
        } else {
            merged.push_back(c[i]);
        }
    }
    merged.push_back(c.back());

    auto moved = [&](const Vector3& at, Vector3 away, float by) {
        away.y = 0;
        if (math::SqrLength(away) < 1e-4f) return at;
        NavMeshHit hit;
        // Not up onto a kerb: the raised sidewalk is no place to aim a car.
        for (float step = by; step > 0.4f; step *= 0.5f)
            if (NavMesh::SamplePosition(at + math::Normalize(away) * step, hit, 0.5f, routeMask) &&
                hit.position.y < at.y + kKerbRise)
                return hit.position;
        return at;
    };
    c = merged;
    for (size_t i = 1; i + 1 < c.size(); ++i) {
        Vector3 in = merged[i - 1] - merged[i], out = merged[i + 1] - merged[i];
        in.y = out.y = 0;
        if (math::SqrLength(in) < 1e-4f || math::SqrLength(out) < 1e-4f) continue;
        c[i] = moved(merged[i], -(math::Normalize(in) + math::Normalize(out)), kBendMargin);
    }
    if (math::Distance(merged.back() * kFlat, target * kFlat) > 0.5f)
        c.back() = moved(merged.back(), merged.back() - target, kEdgeMargin);
}

void AICarController::MeasureRoute(const Vector3& position, const Vector3& goal) {
    // Advance past corners already reached.
    while (corner < static_cast<int>(path.corners.size()) - 1 &&
           math::Distance(position * kFlat, path.corners[corner] * kFlat) < kCornerReach)
        ++corner;
    remainingDistance = 0;
    if (corner < static_cast<int>(path.corners.size())) {
        remainingDistance = math::Distance(position, path.corners[corner]);
        for (size_t i = corner + 1; i < path.corners.size(); ++i)
            remainingDistance += math::Distance(path.corners[i - 1], path.corners[i]);
    }
    offRouteDistance = path.corners.empty() ? 0 : math::Distance(path.corners.back() * kFlat, goal * kFlat);
}

bool AICarController::IsWithinStopDistance() const {
    if (!HasRoute()) return false;
    float stop = static_cast<float>(stopFollowingDistance);
    return remainingDistance + offRouteDistance < stop || remainingDistance < std::min(stop, kRouteEndReach);
}

float AICarController::DistanceToStop() const {
    float stop = static_cast<float>(stopFollowingDistance);
    return std::max(0.0f, std::min(remainingDistance + offRouteDistance - stop,
                                   remainingDistance - std::min(stop, kRouteEndReach)));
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
    MeasureRoute(transform().position(), goal->position());
    Steer(dt);
    v->SetInput(steerInput, throttleInput - brakeInput, handbrakeInput);
}

void AICarController::Steer(float dt) {
    Vehicle& v = *vehicle.Get();
    Vector3 position = transform().position();
    if (IsWithinStopDistance() || !HasRoute()) {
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
    wanted = std::min(wanted, std::max(cornerSpeed * 0.5f, DistanceToStop()) * 2.0f);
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
