#include "platform/packages/vehicles/TrafficDriver.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/graphics/Camera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/packages/vehicles/LaneGraph.h"
#include "platform/packages/vehicles/LaneNode.h"
#include "platform/packages/vehicles/TrafficVehicle.h"
#include "platform/packages/vehicles/Vehicle.h"
#include "platform/packages/vehicles/VehicleRecord.h"

namespace engine {
namespace {

constexpr float KmhPerMs = 3.6f;
constexpr float WalkingPaceKmh = 4;
constexpr float CastRadius = 0.8f;

// Scratch kept across calls: every car chooses at each node it passes and
// checks for room when it unsticks, so neither builds a vector each time.
// Neither use re-enters itself.
std::vector<LaneStep>& ChoiceScratch() {
    static std::vector<LaneStep> choices;
    return choices;
}
std::vector<Collider*>& OverlapScratch() {
    static std::vector<Collider*> colliders;
    return colliders;
}

Vector3 Flat(Vector3 v) {
    v.y = 0;
    return v;
}

LaneNode* Neighbour(const LaneNode& node, LaneDirection way) {
    return way == LaneDirection::Next ? node.nextNode.Get() : node.previousNode.Get();
}

bool BlocksTraffic(const RaycastHit& hit) {
    if (hit.rigidbody) return true;
    Collider* c = hit.collider.Get();
    if (!c) return false;
    const GameObject& root = c->transform().root().gameObject();
    return root.CompareTag("Vehicle") || root.CompareTag("PlayerVehicle") || root.CompareTag("Player") ||
           root.CompareTag("Enemy") || c->gameObject().CompareTag("Vehicle");
}

}  // namespace

bool TrafficDriver::Driving() const {
    const TrafficVehicle* t = traffic.Get();
    const VehicleRecord* r = record.Get();
    return routed && t && t->vehicleStatus == VehicleStatus::AI && (!r || r->isAIDriving) && vehicle;
}

Vector3 TrafficDriver::LanePoint(const LaneNode& from, const LaneNode& to, bool atTo) const {
    Vector3 a = from.transform().position();
    Vector3 b = to.transform().position();
    Vector3 dir = math::Normalize(Flat(b - a));
    Vector3 right = math::Cross(math::Up, dir);
    return (atTo ? b : a) + right * laneOffset;
}

void TrafficDriver::OnEnable() {
    if (!vehicle) vehicle = GetComponent<Vehicle>();
    if (!traffic) traffic = GetComponent<TrafficVehicle>();
    if (!record) record = GetComponent<VehicleRecord>();
    if (BoxCollider* box = GetComponent<BoxCollider>()) halfLength = box->size().z * 0.5f;
}

void TrafficDriver::Start() {
    if (currentNode) TakeRoute();
}

LaneNode* TrafficDriver::ChooseAfter(const LaneNode& node, LaneDirection way, const LaneNode* cameFrom,
                                     LaneDirection& wayOut) {
    LaneGraph* graph = LaneGraph::Of(world());
    if (!graph) return nullptr;
    std::vector<LaneStep>& choices = ChoiceScratch();
    graph->Choices(node, way, choices);
    // A turn back the way the car came only where nothing else is left (a dead end).
    if (choices.size() > 1 && cameFrom)
        choices.erase(std::remove_if(choices.begin(), choices.end(),
                                     [&](const LaneStep& s) { return s.node == cameFrom || s.node == &node; }),
                      choices.end());
    if (choices.empty()) return nullptr;
    const LaneStep& pick = choices[choices.size() == 1 ? 0 : world().random.Range(0, static_cast<int>(choices.size()))];
    wayOut = pick.direction;
    return pick.node;
}

void TrafficDriver::TakeRoute() {
    LaneNode* cur = currentNode.Get();
    if (!cur) return;
    LaneDirection way = travelSide == 3   ? LaneDirection::Previous
                        : travelSide == 2 ? LaneDirection::Next
                                          : (routeStatus == "PreviousPoint" ? LaneDirection::Previous
                                                                            : LaneDirection::Next);
    if (!LaneGraph::MayTravel(*cur, way)) way = LaneDirection::Next;
    LaneNode* next = Neighbour(*cur, way);
    LaneDirection nextWay = way;
    if (!next) next = ChooseAfter(*cur, way, nullptr, nextWay);
    if (!next) return;
    nextNode = next;
    direction = nextWay;
    routeStatus = way == LaneDirection::Next ? "NextPoint" : "PreviousPoint";

    if (travelSide == 1) {
        laneOffset = 0;
    } else if (cur->IsTwoWay()) {
        laneOffset = cur->widthDistance;
    } else {
        // One way: keep the sideways place the car was put at.
        Vector3 a = cur->transform().position();
        Vector3 dir = math::Normalize(Flat(next->transform().position() - a));
        Vector3 right = math::Cross(math::Up, dir);
        laneOffset = math::Clamp(math::Dot(Flat(transform().position() - a), right), -cur->widthDistance,
                                 cur->widthDistance);
    }
    afterNode = ChooseAfter(*next, direction, cur, afterDirection);
    routed = true;
    if (TrafficVehicle* t = traffic.Get()) t->vehicleStatus = VehicleStatus::AI;
    if (VehicleRecord* r = record.Get()) r->isAIDriving = true;
}

void TrafficDriver::Advance() {
    LaneNode* cur = currentNode.Get();
    LaneNode* next = nextNode.Get();
    if (!cur || !next) {
        routed = false;
        return;
    }
    Vector3 position = Flat(transform().position());
    Vector3 target = Flat(LanePoint(*cur, *next, true));
    Vector3 along = math::Normalize(Flat(next->transform().position() - cur->transform().position()));
    bool passed = math::Dot(position - target, along) > 0;
    if (math::Distance(position, target) > arriveDistance && !passed) return;
    LaneNode* after = afterNode.Get();
    if (!after) {
        // The lane stops here (bad layout): stand still rather than leave the road.
        routed = false;
        return;
    }
    currentNode = next;
    nextNode = after;
    direction = afterDirection;
    afterNode = ChooseAfter(*after, direction, next, afterDirection);
}

float TrafficDriver::Obstacle(const Vector3& aim, float reach) {
    Transform& t = transform();
    float half = halfLength;
    Vector3 forward = math::Normalize(Flat(aim));
    if (math::SqrLength(forward) < 0.5f) forward = Flat(t.forward());
    Vector3 origin = t.position() + math::Up * 0.9f + Flat(t.forward()) * (half + CastRadius + 0.1f);
    int mask = Physics::DefaultRaycastLayers & ~(1 << LaneNode::Layer);
    RaycastHit hit;
    if (!Physics::SphereCast(origin, CastRadius, forward, hit, reach, mask, QueryTriggerInteraction::Ignore))
        return -1;
    if (!BlocksTraffic(hit)) return -1;
    // Two cars waiting for each other: the older one goes first.
    if (Collider* c = hit.collider.Get())
        if (TrafficDriver* other = c->GetComponentInParent<TrafficDriver>();
            other && other != this && other->blocked && other->Driving() && other->InstanceId() < InstanceId())
            return -1;
    return hit.distance;
}

bool TrafficDriver::InView() const {
    Camera* cam = Camera::Main();
    if (!cam) return false;
    Vector3 vp = cam->WorldToViewportPoint(transform().position());
    return vp.z > 0 && vp.z < 150 && vp.x > -0.2f && vp.x < 1.2f && vp.y > -0.2f && vp.y < 1.2f;
}

void TrafficDriver::Unstick() {
    if (InView()) return;
    Rigidbody* body = GetComponent<Rigidbody>();
    LaneNode* from = nextNode.Get();
    LaneNode* to = afterNode.Get();
    LaneDirection way = afterDirection;
    // The first free lane point a few nodes on: out of the jam, still on the route.
    for (int tries = 0; tries < 8 && body && from && to; ++tries) {
        Vector3 place = LanePoint(*from, *to, false) + math::Up * 0.3f;
        bool free = true;
        std::vector<Collider*>& near = OverlapScratch();
        Physics::OverlapSphere(place, 4.0f, near, Physics::AllLayers, QueryTriggerInteraction::Ignore);
        for (Collider* c : near)
            if (!c->transform().IsChildOf(transform()) && c->transform().root().gameObject().CompareTag("Vehicle")) {
                free = false;
                break;
            }
        if (free) {
            body->SetPosition(place);
            body->SetRotation(math::LookRotation(Flat(to->transform().position() - from->transform().position())));
            if (Vehicle* v = vehicle.Get()) v->Halt();
            currentNode = from;
            nextNode = to;
            direction = way;
            afterNode = ChooseAfter(*to, way, from, afterDirection);
            stoppedTime = 0;
            ++unsticks;
            return;
        }
        LaneDirection nextWay = way;
        LaneNode* further = ChooseAfter(*to, way, from, nextWay);
        from = to;
        to = further;
        way = nextWay;
    }
}

void TrafficDriver::Update() {
    if (!routed && currentNode && !nextNode) TakeRoute();
    if (!Driving()) {
        // Someone is taking the car from its driver: he stands on the brakes.
        const TrafficVehicle* t = traffic.Get();
        if (routed && t && t->vehicleStatus == VehicleStatus::AI && vehicle) vehicle->SetInput(0, 0, 1);
        return;
    }
    Vehicle& v = *vehicle.Get();
    float dt = Time().deltaTime;
    ++frame;

    Advance();
    LaneNode* cur = currentNode.Get();
    LaneNode* next = nextNode.Get();
    if (!routed || !cur || !next) {
        v.SetInput(0, 0, 1);
        return;
    }
    LaneNode* after = afterNode.Get();
    float kmh = v.SpeedKmh();
    float ms = std::max(0.0f, kmh / KmhPerMs);

    // Where on the lane to steer at.
    Vector3 position = Flat(transform().position());
    Vector3 a = Flat(LanePoint(*cur, *next, false));
    Vector3 b = Flat(LanePoint(*cur, *next, true));
    Vector3 ab = b - a;
    float length = std::max(math::Length(ab), 0.01f);
    Vector3 dirAB = ab / length;
    float along = math::Clamp(math::Dot(position - a, dirAB), 0.0f, length);
    float remaining = length - along;
    float reach = lookAhead + ms * 0.5f;
    Vector3 aim;
    float bend = 0;
    if (after) {
        Vector3 c = Flat(LanePoint(*next, *after, true));
        Vector3 b2 = Flat(LanePoint(*next, *after, false));
        Vector3 dirBC = math::Normalize(c - b2);
        bend = math::Angle(dirAB, dirBC);
        aim = reach <= remaining ? a + dirAB * (along + reach)
                                 : b2 + dirBC * std::min(reach - remaining, math::Distance(b2, c));
    } else {
        aim = a + dirAB * std::min(along + reach, length);
    }
    Vector3 toAim = aim - position;
    float error = math::SignedAngle(Flat(transform().forward()), toAim, math::Up);
    float steer = math::Clamp(error / 25.0f, -1.0f, 1.0f);

    // How fast: cruising, slowing before a bend, keeping the gap.
    float wanted = cruiseSpeed;
    float slowing = ms * ms / (2 * 3.0f) + 8;
    if (bend > 5 && remaining < slowing) wanted = math::Lerp(cruiseSpeed, cornerSpeed, bend / 90.0f);
    wanted = std::min(wanted, math::Lerp(cruiseSpeed, cornerSpeed, std::fabs(error) / 60.0f));
    float castReach = std::min(40.0f, 2 + minimumGap + ms * (timeGap + 1.5f));
    obstacleDistance = Obstacle(toAim, castReach);
    blocked = false;
    if (obstacleDistance >= 0) {
        float free = obstacleDistance - minimumGap;
        float gapSpeed = free <= 0 ? 0.0f : KmhPerMs * free / std::max(timeGap, 0.1f) * 0.5f;
        if (gapSpeed < wanted) wanted = gapSpeed;
        blocked = gapSpeed < 1;
    }

    float accel = math::Clamp((wanted - kmh) / 8.0f, -1.0f, 1.0f);
    if (wanted > 1 && accel > 0) accel = std::max(accel, 0.25f);
    float handbrake = 0;
    if (kmh < 1.5f && accel <= 0) {
        accel = 0;  // never reverse into what stopped us
        handbrake = wanted < 1 ? 1.0f : 0.0f;
    }
    v.SetInput(steer, accel, handbrake);

    stoppedTime = std::fabs(kmh) < WalkingPaceKmh ? stoppedTime + dt : 0;
    if (stoppedTime > unstickTime) Unstick();
}

}  // namespace engine
