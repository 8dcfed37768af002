#include "platform/packages/vehicles/TrafficDriver.h"

#include <algorithm>
#include <cmath>
#include <limits>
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
#include "platform/packages/vehicles/TrafficSpace.h"
#include "platform/packages/vehicles/TrafficVehicle.h"
#include "platform/packages/vehicles/Vehicle.h"
#include "platform/packages/vehicles/VehicleRecord.h"

namespace engine {
namespace {

constexpr float KmhPerMs = 3.6f;
constexpr float WalkingPaceKmh = 4;
constexpr float CastRadius = 0.8f;
constexpr float LineDeceleration = 4.5f;  // m/s^2 planned when stopping at a junction's line
constexpr float UTurnDegrees = 150;
constexpr float CornerDeceleration = 3.0f;  // m/s^2 planned when slowing for a bend
constexpr float RightTurnSwing = 1.5f;  // m a right turn's corner point moves off the kerb's corner
constexpr float NoSpeedLimit = std::numeric_limits<float>::infinity();
// The turn round at a dead end.
constexpr float TurnCrawlKmh = 7;
constexpr float TurnDoneDegrees = 20;    // off the lane back's heading when the car drives off
constexpr float TurnMargin = 0.25f;      // m kept from kerbs, walls and others round the bumper
constexpr float TurnSwingRoom = 3.5f;    // m ahead of the bumper wanted before the first swing
constexpr float TurnMinLeg = 0.4f;       // m of room that make a leg worth driving
constexpr float TurnOverhang = 0.5f;     // m the bumper may reach past the carriageway's edge (over a gutter or verge)
constexpr float TurnRetry = 10;          // s before a turn round that found no room is tried again
constexpr float TurnCheckHeight = 0.3f;  // m above the ground: the margin's sphere clears the road, not a kerb
constexpr float TurnGiveUp = 40;         // s

// Scratch kept across calls: every car chooses at each node it passes and
// checks for room when it unsticks, so neither builds a vector each time.
// Neither use re-enters itself.
std::vector<LaneStep>& ChoiceScratch(int which) {
    static std::vector<LaneStep> choices[3];
    return choices[which];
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

// The chain's heading at `node` travelling `way`, on the ground plane.
Vector3 Heading(const LaneNode& node, LaneDirection way) {
    const Vector3 at = node.transform().position();
    const LaneNode* ahead = node.nextNode.Get();
    const LaneNode* behind = node.previousNode.Get();
    Vector3 d = Flat((ahead ? ahead->transform().position() : at) - (behind ? behind->transform().position() : at));
    d = math::SqrLength(d) < 1e-8f ? math::Forward : math::Normalize(d);
    return way == LaneDirection::Next ? d : -d;
}

// km/h from which the car stops within `distance` metres at the planned deceleration.
float StopSpeedKmh(float distance) { return distance <= 0 ? 0.0f : KmhPerMs * std::sqrt(2 * LineDeceleration * distance); }

float Cross2(const Vector3& a, const Vector3& b) { return a.x * b.z - a.z * b.x; }

bool BlocksTraffic(const RaycastHit& hit) {
    if (hit.rigidbody) return true;
    Collider* c = hit.collider.Get();
    if (!c) return false;
    const GameObject& root = c->transform().root().gameObject();
    return root.CompareTag("Vehicle") || root.CompareTag("PlayerVehicle") || root.CompareTag("Player") ||
           root.CompareTag("Enemy") || c->gameObject().CompareTag("Vehicle");
}

// Whether the chain entered at `node` going `way` ends where the only way on is back.
bool LeadsToDeadEnd(const LaneNode& node, LaneDirection way) {
    const LaneNode* end = &node;
    for (const LaneNode* n = Neighbour(*end, way); n && n != &node; n = Neighbour(*end, way)) end = n;
    return std::none_of(end->links.begin(), end->links.end(), [&](const Ref<LaneNode>& l) { return l && l.Get() != end; });
}

// Full brakes while rolling either way, then the handbrake alone (the foot
// brake held below walking pace would put the gearbox into reverse).
void StandOnBrakes(Vehicle& v) {
    constexpr float RollingKmh = 4;
    float kmh = v.SpeedKmh();
    v.SetInput(0, kmh > RollingKmh ? -1.0f : kmh < -RollingKmh ? 1.0f : 0.0f, 1);
}

uint64_t JunctionKey(const LaneNode& end) {
    uint64_t key = TrafficSpace::JunctionOf(end);
    return key ? key : end.InstanceId();  // a dead end's turn round is claimed on the node itself
}

}  // namespace

bool TrafficDriver::Driving() const {
    const TrafficVehicle* t = traffic.Get();
    const VehicleRecord* r = record.Get();
    return routed && t && t->vehicleStatus == VehicleStatus::AI && (!r || r->isAIDriving) && vehicle;
}

Vector3 TrafficDriver::LanePoint(const LaneNode& node, LaneDirection way, float offset) {
    Vector3 right = math::Cross(math::Up, Heading(node, way));
    return node.transform().position() + right * offset;
}

float TrafficDriver::LaneOffsetOn(const LaneNode& node, float offset) {
    if (node.IsTwoWay()) return node.widthDistance;
    // One way: the half of the carriageway the car is in, each half a lane.
    float half = node.widthDistance * 0.5f;
    if (half < 0.01f) return 0;
    return offset >= 0 ? half : -half;
}

void TrafficDriver::OnEnable() {
    space = &world().System<TrafficSpace>();
    phase = space->NextSerial();
    entryVolumes.clear();
    for (Transform* child : transform().Children())
        if (child->gameObject().CompareTag("HandleTrigger") || child->gameObject().CompareTag("CarApproachAnySide"))
            entryVolumes.emplace_back(&child->gameObject());
    if (!vehicle) vehicle = GetComponent<Vehicle>();
    if (!traffic) traffic = GetComponent<TrafficVehicle>();
    if (!record) record = GetComponent<VehicleRecord>();
    if (BoxCollider* box = GetComponent<BoxCollider>()) {
        halfLength = box->size().z * 0.5f;
        halfWidth = box->size().x * 0.5f;
    }
}

void TrafficDriver::OnDisable() {
    if (space) space->Remove(*this);
    claimed = 0;
    SleepEntryVolumes(false);
}

void TrafficDriver::SleepEntryVolumes(bool asleep) {
    if (asleep == volumesAsleep) return;
    volumesAsleep = asleep;
    for (const Ref<GameObject>& volume : entryVolumes)
        if (GameObject* v = volume.Get(); v && v->activeSelf() == asleep) v->SetActive(!asleep);
}

void TrafficDriver::Start() {
    if (currentNode) TakeRoute();
}

LaneNode* TrafficDriver::ChooseAfter(const LaneNode& node, LaneDirection way, const LaneNode* cameFrom,
                                     LaneDirection& wayOut) {
    if (&node == ahead.end && way == ahead.endWay && ahead.exit) {
        wayOut = ahead.exitWay;
        return ahead.exit;
    }
    LaneGraph* graph = LaneGraph::Of(world());
    if (!graph) return nullptr;
    std::vector<LaneStep>& choices = ChoiceScratch(0);
    graph->Choices(node, way, choices);
    if (choices.empty()) {
        // A dangling end (a layout fault): a two-way chain is driven back.
        LaneDirection back = Reverse(way);
        if (!Neighbour(node, way) && LaneGraph::MayTravel(node, back) && Neighbour(node, back)) {
            wayOut = back;
            return const_cast<LaneNode*>(&node);
        }
        return nullptr;
    }
    if (choices.size() > 1) {
        // Turning back the way the car came (the turn round of a dead end, or
        // a hairpin onto the other carriageway) only where nothing else is
        // left; a chain that ends in a dead end only where nothing else goes on.
        const Vector3 in = Heading(node, way);
        std::vector<LaneStep>& onward = ChoiceScratch(1);
        std::vector<LaneStep>& open = ChoiceScratch(2);
        onward.clear();
        open.clear();
        for (const LaneStep& s : choices)
            if (s.node != cameFrom && s.node != &node && math::Angle(in, Heading(*s.node, s.direction)) < UTurnDegrees) {
                onward.push_back(s);
                if (!LeadsToDeadEnd(*s.node, s.direction)) open.push_back(s);
            }
        if (!open.empty()) choices.swap(open);
        else if (!onward.empty()) choices.swap(onward);
    }
    const LaneStep& pick = choices[choices.size() == 1 ? 0 : world().random.Range(0, static_cast<int>(choices.size()))];
    wayOut = pick.direction;
    return pick.node;
}

void TrafficDriver::PlanCrossing() {
    LaneNode* next = nextNode.Get();
    if (!next) {
        ahead = {};
        return;
    }
    // The chain's end this way, and how far it lies past nextNode.
    LaneNode* end = next;
    float beyond = 0;
    Vector3 p = Flat(end->transform().position());
    for (LaneNode* n = Neighbour(*end, direction); n && n != next; n = Neighbour(*end, direction)) {
        Vector3 q = Flat(n->transform().position());
        beyond += math::Distance(p, q);
        p = q;
        end = n;
    }
    if (end == ahead.end && direction == ahead.endWay && ahead.exit) {
        ahead.beyondNext = beyond;
        return;
    }
    ahead = {};
    ahead.end = end;
    ahead.endWay = direction;
    ahead.beyondNext = beyond;
    const LaneNode* cameFrom = end == next ? currentNode.Get() : Neighbour(*end, Reverse(direction));
    LaneDirection exitWay = direction;
    LaneNode* exit = ChooseAfter(*end, direction, cameFrom, exitWay);
    if (!exit) return;  // a one-way dangling end: the car stops there
    ahead.exit = exit;
    ahead.exitWay = exitWay;
    ahead.exitOffset = exit == end ? end->widthDistance : LaneOffsetOn(*exit, nextOffset);
    ahead.junction = JunctionKey(*end);
    ahead.from = Flat(LanePoint(*end, direction, nextOffset));
    ahead.to = Flat(LanePoint(*exit, exitWay, ahead.exitOffset));
    ahead.exitDir = Heading(*exit, exitWay);
    ahead.inDir = Heading(*end, direction);
    ShapeCrossing(ahead);
}

void TrafficDriver::ShapeCrossing(Crossing& c) {
    c.corner = (c.from + c.to) * 0.5f;
    float across = Cross2(c.inDir, c.exitDir);
    if (std::fabs(across) < 0.3f || c.end == c.exit) return;  // straight on, or round at a dead end
    // Where the lane driven meets the lane taken: the car runs on into the
    // junction before it turns, so a turn follows the lanes, not a chord.
    float t = Cross2(c.to - c.from, c.exitDir) / across;
    Vector3 corner = c.from + c.inDir * t;
    if (t <= 0 || math::Dot(c.to - corner, c.exitDir) <= 0) return;
    // A right turn round a square kerb corner is too tight from lane to
    // lane: swing out into the junction.
    if (across < 0) corner += math::Normalize(c.inDir - c.exitDir) * RightTurnSwing;
    c.corner = corner;
}

void TrafficDriver::SetRoute(LaneNode& from, LaneDirection way, float offset, LaneNode& to, LaneDirection toWay) {
    currentNode = &from;
    fromWay = way;
    laneOffset = offset;
    // Across a junction (or round at a dead end) the lane is the one the far chain gives.
    onCrossing = Neighbour(from, way) != &to;
    nextNode = &to;
    direction = toWay;
    nextOffset = onCrossing ? (&to == &from ? to.widthDistance : LaneOffsetOn(to, offset)) : offset;
    if (onCrossing) {
        crossing = {};
        crossing.end = &from;
        crossing.endWay = way;
        crossing.exit = &to;
        crossing.exitWay = toWay;
        crossing.exitOffset = nextOffset;
        crossing.junction = JunctionKey(from);
        crossing.from = Flat(LanePoint(from, way, offset));
        crossing.to = Flat(LanePoint(to, toWay, nextOffset));
        crossing.exitDir = Heading(to, toWay);
        crossing.inDir = Heading(from, way);
        ShapeCrossing(crossing);
    }
    PlanCrossing();
    afterNode = ChooseAfter(to, toWay, &from, afterDirection);
    LaneNode* after = afterNode.Get();
    afterOffset = !after ? nextOffset : after == ahead.exit && &to == ahead.end ? ahead.exitOffset : nextOffset;
    segmentFrom = Flat(LanePoint(from, way, offset));
    segmentTo = Flat(LanePoint(to, toWay, nextOffset));
    afterTo = after ? Flat(LanePoint(*after, afterDirection, afterOffset)) : segmentTo;
    BuildPath();
    routed = true;
}

void TrafficDriver::BuildPath() {
    pathPoints = 0;
    path[pathPoints++] = segmentFrom;
    if (onCrossing) path[pathPoints++] = crossing.corner;
    nextIndex = pathPoints;
    path[pathPoints++] = segmentTo;
    if (!afterNode) return;
    if (nextNode.Get() == ahead.end && afterNode.Get() == ahead.exit) {
        if (ahead.exit == ahead.end) return;  // a dead end: up to the line in lane, the turn round is driven there
        path[pathPoints++] = ahead.corner;
    }
    path[pathPoints++] = afterTo;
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
    routeStatus = way == LaneDirection::Next ? "NextPoint" : "PreviousPoint";

    float offset = 0;
    if (travelSide == 1) {
        offset = 0;
    } else if (cur->IsTwoWay()) {
        offset = cur->widthDistance;
    } else {
        // One way: the lane of the half the car was put in.
        Vector3 a = cur->transform().position();
        Vector3 right = math::Cross(math::Up, Heading(*cur, way));
        offset = LaneOffsetOn(*cur, math::Dot(Flat(transform().position() - a), right));
    }
    SetRoute(*cur, way, offset, *next, nextWay);
    if (TrafficVehicle* t = traffic.Get()) t->vehicleStatus = VehicleStatus::AI;
    if (VehicleRecord* r = record.Get()) r->isAIDriving = true;
}

void TrafficDriver::Advance(const Vector3& position) {
    LaneNode* next = nextNode.Get();
    LaneNode* after = afterNode.Get();
    if (!currentNode || !next) {
        routed = false;
        return;
    }
    Vector3 along = math::Normalize(segmentTo - path[nextIndex - 1]);
    bool passed = math::Dot(position - segmentTo, along) > 0;
    if (math::Distance(position, segmentTo) > arriveDistance && !passed) return;
    // The lane stops here (a one-way dangling end), or turns back on itself (a dead
    // end): the car has stopped at the line; it is turned round from there.
    if (!after || after == next) return;
    SetRoute(*next, direction, nextOffset, *after, afterDirection);
}

float TrafficDriver::CarAhead(const Vector3& position, const Vector3& dir, float reach, float& leaderSpeed) const {
    if (!space) return -1;
    float best = -1;
    const float near = reach + halfLength + 6;
    for (const TrafficCar& o : space->Cars()) {
        if (o.driver == this) continue;
        Vector3 rel = o.position - position;
        if (rel.x * rel.x + rel.z * rel.z > near * near) continue;
        float forwardOf = math::Dot(rel, dir);
        if (forwardOf <= 0) continue;
        float cosine = math::Dot(o.forward, dir);
        float c = std::fabs(cosine);
        float s = std::sqrt(std::max(0.0f, 1 - c * c));
        float across = o.halfWidth * c + o.halfLength * s;
        if (std::fabs(Cross2(rel, dir)) > halfWidth + across + 0.4f) continue;
        float gap = forwardOf - halfLength - (o.halfLength * c + o.halfWidth * s);
        if (gap > reach) continue;
        // Crossing or oncoming traffic is the junctions' business until it is right in front.
        if (cosine < 0.5f && gap > 4) continue;
        if (best < 0 || gap < best) {
            best = std::max(gap, 0.0f);
            leaderSpeed = o.speed * cosine;
        }
    }
    return best;
}

bool TrafficDriver::ExitFree(const Crossing& c) const {
    if (!space) return true;
    for (const TrafficCar& o : space->Cars()) {
        if (o.driver == this) continue;
        Vector3 rel = o.position - c.to;
        if (std::fabs(Cross2(rel, c.exitDir)) > 2.0f) continue;
        float along = math::Dot(rel, c.exitDir);
        if (along < -(o.halfLength + 1) || along > 2 * halfLength + minimumGap + o.halfLength) continue;
        if (o.speed > 3 && math::Dot(o.forward, c.exitDir) > 0.7f) continue;  // driving off
        return false;
    }
    return true;
}

float TrafficDriver::Obstacle(const Vector3& position, const Vector3& forward, const Vector3& aim, float reach) {
    Vector3 origin = position + math::Up * (transform().position().y + 0.9f) + forward * (halfLength + CastRadius + 0.1f);
    int mask = Physics::DefaultRaycastLayers & ~(1 << LaneNode::Layer);
    RaycastHit hit;
    if (!Physics::SphereCast(origin, CastRadius, aim, hit, reach, mask, QueryTriggerInteraction::Ignore)) return -1;
    if (!BlocksTraffic(hit)) return -1;
    // Traffic is known exactly from the TrafficSpace (and the car itself is no obstacle).
    if (Collider* c = hit.collider.Get())
        if (TrafficDriver* other = c->GetComponentInParent<TrafficDriver>(); other == this || (other && other->Driving()))
            return -1;
    return hit.distance + CastRadius + 0.1f;
}

void TrafficDriver::ReleaseJunction() {
    if (!claimed) return;
    if (space) space->Release(*this);
    claimed = 0;
}

float TrafficDriver::JunctionSpeed(const Vector3& position, float speedMs, float remaining, float leaderGap) {
    waitingAtJunction = false;
    // Held until the whole car is past the far side.
    if (claimed && math::Dot(position - claimExit, claimExitDir) > halfLength + 0.5f) ReleaseJunction();
    auto claim = [&](const Crossing& c) {
        if (claimed == c.junction) return true;
        if (claimed || !ExitFree(c) || !space->Claim(c.junction, *this, c.from, c.corner, c.to)) return false;
        claimed = c.junction;
        claimExit = c.to;
        claimExitDir = c.exitDir;
        return true;
    };
    float cap = NoSpeedLimit;
    // On a crossing without a claim (put down there): stand until its path is clear.
    if (onCrossing && claimed != crossing.junction && !claim(crossing)) {
        waitingAtJunction = true;
        cap = 0;
    }
    if (ahead.end && (!ahead.exit || claimed != ahead.junction)) {
        float toLine = remaining + ahead.beyondNext - halfLength - 0.5f;  // front bumper to the line
        // A dead end (or a dangling one-way end): no room to turn in one go, so the
        // car stops short of it; in view it then turns round by driving (TurnRound),
        // out of view the unstick rule puts it on the lane back.
        if (!ahead.exit || ahead.exit == ahead.end) return std::min(cap, StopSpeedKmh(toLine));
        if (toLine < speedMs * speedMs / (2 * LineDeceleration) + 6) {
            bool first = leaderGap < 0 || leaderGap > toLine + 1;  // nobody queues before the line
            if (!first || !claim(ahead)) {
                waitingAtJunction = true;
                cap = std::min(cap, StopSpeedKmh(toLine));
            }
        }
    }
    return cap;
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
    LaneDirection way = direction;
    LaneDirection toWay = way;
    LaneNode* to = from ? ChooseAfter(*from, way, currentNode.Get(), toWay) : nullptr;
    // The first free lane point a few nodes on, not inside a junction: out of the jam, still on the route.
    for (int tries = 0; tries < 8 && body && from && to; ++tries) {
        float offset = LaneOffsetOn(*from, laneOffset);
        Vector3 place = LanePoint(*from, way, offset) + math::Up * 0.3f;
        bool free = Neighbour(*from, way) == to;
        if (free && space)
            for (const TrafficCar& o : space->Cars())
                if (o.driver != this && math::SqrLength(o.position - Flat(place)) < 8 * 8) free = false;
        if (free) {
            std::vector<Collider*>& near = OverlapScratch();
            Physics::OverlapSphere(place, 3.5f, near, Physics::AllLayers, QueryTriggerInteraction::Ignore);
            for (Collider* c : near)
                if (!c->transform().IsChildOf(transform()) && c->attachedRigidbody()) {
                    free = false;
                    break;
                }
        }
        if (free) {
            ReleaseJunction();
            body->SetPosition(place);
            body->SetRotation(math::LookRotation(Heading(*from, way)));
            if (Vehicle* v = vehicle.Get()) v->Halt();
            SetRoute(*from, way, offset, *to, toWay);
            stoppedTime = 0;
            ++unsticks;
            return;
        }
        LaneDirection furtherWay = toWay;
        LaneNode* further = ChooseAfter(*to, toWay, from, furtherWay);
        from = to;
        way = toWay;
        to = further;
        toWay = furtherWay;
    }
}

bool TrafficDriver::TurnRoundDue(const Vector3& position, const Vector3& forward, float kmh) const {
    // Stopped at the line of a dead end that turns round, where someone may be watching.
    if (!ahead.end || ahead.exit != ahead.end || turnRetry > 0) return false;
    if (std::fabs(kmh) > 1 || stoppedTime < 0.5f) return false;
    if (math::Dot(ahead.from - position, forward) - halfLength > 2) return false;
    return InView();
}

void TrafficDriver::StartTurnRound(const Vector3& position, const Vector3& forward) {
    ReleaseJunction();
    turningRound = true;
    turnEnd = ahead.end;
    turnBackWay = ahead.exitWay;
    Vector3 backLane = Flat(LanePoint(*ahead.end, turnBackWay, ahead.end->widthDistance));
    turnSide = math::SignedAngle(forward, backLane - position, math::Up) < 0 ? -1.0f : 1.0f;
    // Pulled up close to the end: back up straight first, for room to swing the nose round.
    turnStraight = vehicle && Room(*vehicle.Get(), false, TurnSwingRoom) < TurnSwingRoom;
    turnReversing = turnStraight;
    turnStopping = true;  // the wheel goes over to the lock before the car moves
    turnTime = 0;
    turnLegStart = position;
    turnLegs = 1;
}

bool TrafficDriver::OnCarriageway(const Vector3& point) const {
    const LaneNode* end = turnEnd.Get();
    if (!end) return true;
    // A two-way chain's two lanes lie `widthDistance` either side of its nodes, so its
    // carriageway reaches twice that either side, and ends where the lanes end.
    Vector3 rel = Flat(point - end->transform().position());
    Vector3 onward = Heading(*end, Reverse(turnBackWay));
    return math::Dot(rel, onward) <= TurnOverhang &&
           std::fabs(Cross2(rel, onward)) <= 2 * end->widthDistance + TurnOverhang;
}

float TrafficDriver::Room(const Vehicle& v, bool back, float reach) const {
    const Transform& t = transform();
    const Vector3 right = Flat(t.right()), fwd = Flat(t.forward()), way = back ? -fwd : fwd;
    // The body turns about a point on the rear axle's line, off to the side of the lock.
    float rearAxle = 0, frontAxle = 0;
    int rear = 0, front = 0;
    for (const VehicleWheel& w : v.wheels) {
        (w.steered ? frontAxle : rearAxle) += w.position.z;
        ++(w.steered ? front : rear);
    }
    rearAxle = rear ? rearAxle / static_cast<float>(rear) : -halfLength * 0.6f;
    frontAxle = front ? frontAxle / static_cast<float>(front) : halfLength * 0.6f;
    const float tanLock = std::tan(v.steerDegrees * math::Deg2Rad);
    const bool straight = std::fabs(tanLock) < 0.02f;
    const Vector3 axle = Flat(t.position()) + fwd * rearAxle;
    const Vector3 pivot = straight ? axle : axle + right * ((frontAxle - rearAxle) / tanLock);
    const Vector3 arm = axle - pivot;
    const float radius = std::max(math::Length(arm), 0.1f);
    // Turning the car by +angle moves a point round the pivot towards perp(arm); which sign moves it `way`.
    auto perp = [](const Vector3& r) { return Vector3(-r.z, 0, r.x); };
    const float sense = math::Dot(perp(arm), way) >= 0 ? 1.0f : -1.0f;
    // The ground under the car, by a ray from inside its body (which the ray does not report).
    const int mask = Physics::DefaultRaycastLayers & ~(1 << LaneNode::Layer);
    RaycastHit below;
    float y = t.position().y + TurnCheckHeight;
    if (Physics::Raycast(t.position() + math::Up, -math::Up, below, 3, mask, QueryTriggerInteraction::Ignore))
        y = below.point.y + TurnCheckHeight;
    const float end = (back ? -1.0f : 1.0f) * halfLength;
    std::vector<Collider*>& near = OverlapScratch();
    // Where the leading bumper's corners and middle will be after `s` metres on: off the
    // carriageway, anything within the margin of them at kerb height, or no ground under
    // them ends the room there.
    for (float s = 0; s <= reach; s += s < 1 ? 0.1f : 0.25f) {
        const float angle = sense * s / radius;
        const float c = std::cos(angle), sn = std::sin(angle);
        for (float across : {-halfWidth, 0.0f, halfWidth}) {
            Vector3 p = Flat(t.position()) + right * across + fwd * end;
            if (straight) {
                p += way * s;
            } else {
                Vector3 r = p - pivot;
                p = pivot + r * c + perp(r) * sn;
            }
            if (!OnCarriageway(p)) return std::max(0.0f, s - 0.1f);
            p.y = y;
            Physics::OverlapSphere(p, TurnMargin, near, mask, QueryTriggerInteraction::Ignore);
            for (Collider* hit : near)
                if (!hit->transform().IsChildOf(t)) return std::max(0.0f, s - 0.1f);
            // Nor over the edge where the ground ends (a road's end at the world's edge).
            if (s > 0 && !Physics::Raycast(p, -math::Up, TurnCheckHeight + 0.5f, mask, QueryTriggerInteraction::Ignore))
                return std::max(0.0f, s - 0.1f);
        }
    }
    return reach;
}

void TrafficDriver::TurnRound(Vehicle& v, const Vector3& position, const Vector3& forward, float kmh, float dt) {
    turnTime += dt;
    LaneNode* deadEnd = turnEnd.Get();
    if (!deadEnd) {  // its lanes went (an area streamed out): back to the lane rules
        turningRound = false;
        StandOnBrakes(v);
        return;
    }
    const float off = math::Angle(forward, Heading(*deadEnd, turnBackWay));
    const float lock = turnStraight ? 0.0f : turnReversing ? -turnSide : turnSide;
    auto finish = [&](bool turned) {
        turningRound = false;
        stoppedTime = 0;
        if (!turned) {
            turnRetry = TurnRetry;
            return;
        }
        // Onto the lane back, from the dead end's own node.
        if (LaneNode* to = Neighbour(*deadEnd, turnBackWay))
            SetRoute(*deadEnd, turnBackWay, LaneOffsetOn(*deadEnd, deadEnd->widthDistance), *to, turnBackWay);
    };
    if (turnTime > TurnGiveUp) {
        finish(false);
        StandOnBrakes(v);
        return;
    }
    if (turnStopping) {
        // Stand while the wheel goes over; the next leg starts once both are done.
        v.SetInput(lock, std::fabs(kmh) > 4 ? (kmh > 0 ? -1.0f : 1.0f) : 0.0f, 1);
        if (std::fabs(kmh) > 0.5f || std::fabs(v.steerDegrees - lock * v.steerAngle) > 12) return;
        if (off < TurnDoneDegrees) {
            finish(true);
            return;
        }
        if (Room(v, turnReversing, TurnMinLeg) < TurnMinLeg) {
            // No room for this leg: the other way, unless that is shut too.
            turnReversing = !turnReversing;
            turnStraight = false;
            if (Room(v, turnReversing, TurnMinLeg) < TurnMinLeg) finish(false);
            ++turnLegs;
            return;
        }
        turnStopping = false;
        turnLegStart = position;
        stoppedTime = 0;
        return;
    }
    // Creep along the leg; end it short of whatever the bumper would meet, or once round.
    const float speed = std::fabs(kmh) / KmhPerMs;
    const float stopping = speed * speed / (2 * LineDeceleration) + speed * dt;
    bool end = Room(v, turnReversing, stopping + 0.2f) <= stopping + 0.1f || off < TurnDoneDegrees;
    if (turnStraight)  // backing up ends with room ahead to swing round
        end |= Room(v, false, TurnSwingRoom) >= TurnSwingRoom ||
               math::Distance(position, turnLegStart) > TurnSwingRoom * 2;
    if (end) {
        turnStopping = true;
        if (off >= TurnDoneDegrees) {
            turnReversing = !turnReversing;
            turnStraight = false;
            ++turnLegs;
        }
        StandOnBrakes(v);
        return;
    }
    const float throttle = math::Clamp((TurnCrawlKmh - std::fabs(kmh)) * 0.15f, 0.0f, 0.5f);
    v.SetInput(lock, turnReversing ? -throttle : throttle, 0);
}

void TrafficDriver::Update() {
    if (!routed && currentNode && !nextNode) TakeRoute();
    if (!Driving()) {
        if (space) space->Remove(*this);
        claimed = 0;
        turningRound = false;
        SleepEntryVolumes(false);
        // Someone is taking the car from its driver: he stands on the brakes.
        const TrafficVehicle* t = traffic.Get();
        if (routed && t && t->vehicleStatus == VehicleStatus::AI && vehicle) StandOnBrakes(*vehicle.Get());
        return;
    }
    Vehicle& v = *vehicle.Get();
    float dt = Time().deltaTime;
    ++frame;

    Transform& t = transform();
    {
        Camera* cam = Camera::Main();
        SleepEntryVolumes(!cam || math::SqrLength(cam->transform().position() - t.position()) >
                                      entryVolumeRange * entryVolumeRange);
    }
    const Vector3 position = Flat(t.position());
    Vector3 forward = Flat(t.forward());
    forward = math::SqrLength(forward) < 1e-6f ? math::Forward : math::Normalize(forward);
    float kmh = v.SpeedKmh();
    float ms = std::max(0.0f, kmh / KmhPerMs);
    space->Place({this, position, forward, halfLength, halfWidth, kmh / KmhPerMs});

    if (turnRetry > 0) turnRetry -= dt;
    if (!turningRound && TurnRoundDue(position, forward, kmh)) StartTurnRound(position, forward);
    if (turningRound) {
        TurnRound(v, position, forward, kmh, dt);
        return;
    }
    Advance(position);
    if (!routed || !currentNode || !nextNode) {
        StandOnBrakes(v);
        return;
    }
    // Where on the path to steer at: the leg the car is on, then a point `reach` further along.
    int leg = 0;
    while (leg + 1 < nextIndex &&
           math::Dot(position - path[leg + 1], math::Normalize(path[leg + 1] - path[leg])) > 0)
        ++leg;
    Vector3 legDir = path[leg + 1] - path[leg];
    float legLength = std::max(math::Length(legDir), 0.01f);
    legDir /= legLength;
    float along = math::Clamp(math::Dot(position - path[leg], legDir), 0.0f, legLength);
    float remaining = legLength - along;  // m to nextNode's lane point
    for (int i = leg + 1; i < nextIndex; ++i) remaining += math::Distance(path[i], path[i + 1]);
    float reach = lookAhead + ms * 0.5f;
    Vector3 aim = path[pathPoints - 1];
    {
        Vector3 from = path[leg] + legDir * along;
        float left = reach;
        for (int i = leg; i + 1 < pathPoints; ++i) {
            Vector3 d = path[i + 1] - from;
            float l = math::Length(d);
            if (left <= l) {
                aim = from + d * (left / std::max(l, 1e-4f));
                break;
            }
            left -= l;
            from = path[i + 1];
        }
    }
    Vector3 toAim = aim - position;
    float error = math::SignedAngle(forward, toAim, math::Up);
    float steer = math::Clamp(error / 25.0f, -1.0f, 1.0f);
    Vector3 aimDir = math::SqrLength(toAim) < 1e-4f ? forward : math::Normalize(toAim);

    // How fast: cruising, slow enough for each bend ahead, keeping the gap, waiting at junctions.
    float wanted = cruiseSpeed;
    auto bendSpeed = [&](float degrees, float distance) {
        if (degrees <= 5) return;
        float atBend = math::Lerp(cruiseSpeed, cornerSpeed, degrees / 90.0f) / KmhPerMs;
        wanted = std::min(wanted, KmhPerMs * std::sqrt(atBend * atBend + 2 * CornerDeceleration * std::max(distance, 0.0f)));
    };
    {
        float distance = legLength - along;  // to the end of this leg
        for (int i = leg + 1; i + 1 < pathPoints; ++i) {
            bendSpeed(math::Angle(path[i] - path[i - 1], path[i + 1] - path[i]), distance);
            distance += math::Distance(path[i], path[i + 1]);
        }
    }
    // The turn at the end of the chain, whole, before the path reaches it.
    if (ahead.exit && !(nextNode.Get() == ahead.end && afterNode.Get() == ahead.exit))
        bendSpeed(math::Angle(ahead.inDir, ahead.exitDir), remaining + ahead.beyondNext);
    wanted = std::min(wanted, math::Lerp(cruiseSpeed, cornerSpeed, std::fabs(error) / 60.0f));
    float castReach = std::min(40.0f, 2 + minimumGap + ms * (timeGap + 1.5f));
    float leaderSpeed = 0;
    float carGap = CarAhead(position, aimDir, castReach, leaderSpeed);
    // Cast no wider than 60 degrees off the heading: sharper, it would sweep back past the car's own nose.
    Vector3 castDir = math::Dot(aimDir, forward) >= 0.5f ? aimDir : math::Normalize(aimDir + forward * 1.5f);
    // Past the distance at which a gap lets the car cruise, nothing seen slows it: the cast stops there.
    float otherReach = std::min(castReach, minimumGap + 2 * timeGap * cruiseSpeed / KmhPerMs + 1);
    // People and the player move at walking pace: with the way clear, every third frame is soon
    // enough (0.05 s, half a metre at 40 km/h, well inside the reach; cars are seen every frame
    // through the TrafficSpace); once something is seen, every frame.
    float otherGap = -1;
    if (otherSeen || (frame + phase) % 3 == 0) {
        otherGap = Obstacle(position, forward, castDir, otherReach);
        otherSeen = otherGap >= 0;
    }
    obstacleDistance = carGap >= 0 && (otherGap < 0 || carGap <= otherGap) ? carGap : otherGap;
    blocked = false;
    if (obstacleDistance >= 0) {
        float free = obstacleDistance - minimumGap;
        float gapSpeed = free <= 0 ? 0.0f : KmhPerMs * free / std::max(timeGap, 0.1f) * 0.5f;
        // Behind a moving car: its speed, less what the gap lacks of the gap wanted.
        if (obstacleDistance == carGap && free > 0 && leaderSpeed > 0)
            gapSpeed = std::max(gapSpeed, KmhPerMs * (leaderSpeed - 0.5f * (minimumGap + ms * timeGap - carGap)));
        if (gapSpeed < wanted) wanted = gapSpeed;
        blocked = gapSpeed < 1;
    }
    wanted = std::min(wanted, JunctionSpeed(position, ms, remaining, carGap));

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
