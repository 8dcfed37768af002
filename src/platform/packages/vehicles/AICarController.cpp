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
constexpr float kKerbClearance = 2;  // m the point steered at keeps from a kerb: half a car, and a tree beside it
constexpr float kSharpTurn = 45;     // degrees off its line at which a car is down to its corner speed
constexpr float kBrakeAhead = 1.0f;  // km/h over a bend's speed allowed per metre still to go to it
constexpr float kMinLookAhead = 4;   // m along the route to the point the car steers at, at walking pace
constexpr float kLookAheadTime = 0.6f;  // s of driving at its speed to that point, when farther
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
    Vector3 start = NavMesh::SamplePosition(from, hit, kStartSearch, areaMask) ? hit.position : from;
    Vector3 end = NavMesh::SamplePosition(to, hit, targetSearchRadius, areaMask) ? hit.position : to;
    NavMeshPath planned;
    if (NavMesh::CalculatePath(start, end, areaMask, planned) && !planned.corners.empty()) {
        if (planned.corners.size() < 2) planned.corners.push_back(planned.corners.front());  // already there
        path = planned;
        KeepOffTheEdges(to);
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

void AICarController::KeepOffTheEdges(const Vector3& target) {
    // A route's corners lie on the mesh's edges: where it bends round a
    // corner and, for a target off the allowed areas, at its end. Through a
    // junction it cuts the kerb's corner in two short bends the same way.
    // A car aimed at them runs with a wheel on the kerb into whatever stands
    // there (a traffic light, a tree, a parked car). So two such bends become
    // one where their straights meet, and every bend is moved into the road,
    // away from its inside, and the end away from the target, when the point
    // there is still on the route's areas. Before that, a bend goes where
    // the straight line past it stays on those areas: such bends are steps
    // of the mesh's edge where two areas meet, a cell out of line, and a car
    // aimed at them weaves towards the kerb.
    std::vector<Vector3>& c = path.corners;
    std::vector<Vector3> kept{c.front()};
    NavMeshHit blocked;
    for (size_t i = 1; i + 1 < c.size(); ++i)
        if (NavMesh::Raycast(kept.back(), c[i + 1], blocked, areaMask)) kept.push_back(c[i]);
    kept.push_back(c.back());
    c = kept;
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
            if (NavMesh::SamplePosition(at + math::Normalize(away) * step, hit, 0.5f, areaMask) &&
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
    // Advance past corners already reached, or passed along their leg.
    auto passed = [&](size_t i) {
        Vector3 leg = (path.corners[i] - path.corners[i - 1]) * kFlat, rest = (path.corners[i] - position) * kFlat;
        return math::Length(rest) < kCornerReach || math::Dot(leg, rest) <= 0;
    };
    while (corner < static_cast<int>(path.corners.size()) - 1 && passed(static_cast<size_t>(corner))) ++corner;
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

Vector3 AICarController::AimPoint(const Vector3& position, float lookAhead) const {
    // From the car's foot on the leg it drives, `lookAhead` metres on along
    // the route: the car makes for the route's line, not just its corners,
    // so it comes back to the line after running a little wide.
    const std::vector<Vector3>& c = path.corners;
    size_t i = static_cast<size_t>(std::clamp(corner, 1, static_cast<int>(c.size()) - 1));
    Vector3 leg = (c[i] - c[i - 1]) * kFlat;
    float length = math::Length(leg);
    float along = length > 1e-3f ? math::Clamp(math::Dot((position - c[i - 1]) * kFlat, leg) / length, 0.0f, length) : 0.0f;
    Vector3 at = length > 1e-3f ? c[i - 1] + (c[i] - c[i - 1]) * (along / length) : c[i];
    float left = lookAhead;
    for (;;) {
        float d = math::Distance(at * kFlat, c[i] * kFlat);
        if (d >= left || i + 1 >= c.size()) {
            Vector3 point = d > 1e-3f ? at + (c[i] - at) * (std::min(left, d) / d) : c[i];
            return KeptClear(point, c[i] - c[i - 1]);
        }
        left -= d;
        at = c[i];
        ++i;
    }
}

Vector3 AICarController::KeptClear(const Vector3& point, Vector3 heading) const {
    // A route runs along the edges of its areas wherever it bends, and the
    // edge is the kerb: the point steered at is moved across the road until
    // it is `kKerbClearance` from either edge, or midway where the road is narrower.
    heading.y = 0;
    if (math::SqrLength(heading) < 1e-4f) return point;
    Vector3 side = math::Normalize(Vector3(heading.z, 0, -heading.x));
    float room[2];
    for (int k = 0; k < 2; ++k) {
        Vector3 reach = side * ((k == 0 ? 1.0f : -1.0f) * 2 * kKerbClearance);
        NavMeshHit hit;
        room[k] = NavMesh::Raycast(point, point + reach, hit, areaMask) ? math::Distance(point * kFlat, hit.position * kFlat)
                                                                        : 2 * kKerbClearance;
    }
    float lowest = kKerbClearance - room[1], highest = room[0] - kKerbClearance;
    float offset = lowest <= highest ? math::Clamp(0.0f, lowest, highest) : (room[0] - room[1]) * 0.5f;
    return point + side * offset;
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
    Vector3 aim = AimPoint(position, std::max(kMinLookAhead, std::fabs(v.SpeedKmh()) / 3.6f * kLookAheadTime)) - position;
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
    float wanted = math::Lerp(cruiseSpeed, cornerSpeed, math::Clamp01(std::fabs(error) / kSharpTurn));
    // Slow down before the bends ahead, not in them: a car that reaches a
    // junction's turn at cruising speed runs wide into the far kerb. The leg
    // it drives and each leg ahead are weighed by how far they turn from
    // where the car heads now (a turn the route makes in two bends is one
    // turn for the car) and by how far off they start.
    float ahead = 0;
    for (size_t k = static_cast<size_t>(corner); k < path.corners.size(); ++k) {
        if (cornerSpeed + kBrakeAhead * ahead >= wanted) break;  // every later bend can wait
        Vector3 leg = (path.corners[k] - path.corners[k - 1]) * kFlat;
        if (math::SqrLength(leg) > 1e-4f) {
            float bend = math::Clamp01(std::fabs(math::SignedAngle(forward, leg, math::Up)) / kSharpTurn);
            wanted = std::min(wanted, math::Lerp(cruiseSpeed, cornerSpeed, bend) + kBrakeAhead * ahead);
        }
        ahead += k == static_cast<size_t>(corner) ? math::Distance(position * kFlat, path.corners[k] * kFlat)
                                                  : math::Length(leg);
    }
    wanted = std::min(wanted, std::max(cornerSpeed * 0.5f, DistanceToStop()) * 2.0f);
    throttleInput = kmh < wanted ? math::Clamp01((wanted - kmh) / 10.0f + 0.3f) : 0.0f;
    brakeInput = kmh > wanted + 3 ? math::Clamp01((kmh - wanted) / 10.0f) : 0.0f;
    handbrakeInput = 0;

    if (throttleInput > 0.2f && std::fabs(kmh) < 2) stuckTimer += dt;
    else stuckTimer = 0;
    if (stuckTimer > stuckTime) {
        stuckTimer = 0;
        reverseTimer = 1.5f;
    }
}

}  // namespace engine
