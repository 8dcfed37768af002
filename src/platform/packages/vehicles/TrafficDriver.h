#pragma once
// Drives a traffic Vehicle along the lane graph. Each frame, in fixed stages:
// where am I (advance past nodes reached; the way on at the end of the
// chain is chosen as soon as the chain is entered) -> what is in front
// (other traffic from the world's TrafficSpace, exactly; people, the
// player and parked cars by a sphere cast that reaches further with speed)
// -> may I cross the junction ahead (a claim on the TrafficSpace, else stop
// at the line) -> how fast (cruise, slower before curves, a following gap of
// `minimumGap` + speed x `timeGap`) -> steer (pursuit of a point ahead on
// the lane, so the car keeps its lane).
//
// Lanes: on a two-way chain the car keeps to the lane on its right,
// `widthDistance` from the centre line; on a one-way chain to the lane
// (left or right half) it came in on. A chain's lane points are offset along
// the chain's own heading at each node, so a turn runs from lane to lane.
// A dangling end (no way on, a layout fault) of a two-way chain is a place
// to turn round; of a one-way chain a place to stop.
//
// Turning round at a dead end: the car keeps to its lane up to the line and
// stops. In the main camera's view it then turns round by driving: forward
// on full lock towards the lane back, and, where the road is too narrow for
// that in one go, back on the opposite lock, as often as it takes (a
// three-point turn on an ordinary street), each leg ended short of what the
// leading bumper would meet on its arc (sphere overlaps at kerb height),
// where the ground ends under it, or at the carriageway's edge (its two
// lanes' width either side of the centre line, up to the last node: a road
// without kerbs is not left for the verge); then it takes the lane back. Out
// of view the unstick rule below puts it there.
//
// Spawner fields: `travelSide` (1 centre, 2 right, 3 left of the chain's own
// direction: right-hand traffic, so 2 runs towards the next nodes and 3 back
// towards the previous ones; 1 keeps to the centre line and goes as
// `routeStatus` says), `routeStatus` ("NextPoint": towards the next nodes,
// "PreviousPoint": back), `currentNode`, `nextNode`. At the first frame a
// `nextNode` that does not lie the way the side says is replaced by the one
// that does, and `routeStatus` follows the way actually driven.
//
// While it drives further than `entryVolumeRange` from the main camera, the
// car's door-handle and approach volumes sleep: nobody can stand in them
// there, and a moving trigger costs a broad-phase update every step.
//
// Drives only while its TrafficVehicle is `AI` and the record's AI flag is
// set. The player taking the car clears the flag: the driver brakes to a
// stop at once and holds the car on the handbrake while the player gets in.
// Unstick: below walking pace for `unstickTime` seconds, out of the main
// camera's view, the car is put back on its lane at the first free lane
// point further on.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/packages/vehicles/LaneDirection.h"

namespace engine {

class LaneNode;
class Vehicle;
class TrafficVehicle;
class VehicleRecord;
class Collider;
class GameObject;
class TrafficSpace;

class TrafficDriver : public Component {
public:
    // --- spawner fields ---
    int travelSide = 2;
    std::string routeStatus = "NextPoint";
    Ref<LaneNode> currentNode;
    Ref<LaneNode> nextNode;

    // --- settings ---
    float cruiseSpeed = 40;     // km/h
    float cornerSpeed = 14;     // km/h through a right angle
    float minimumGap = 3;       // m to the vehicle or person ahead, standing
    float timeGap = 1;          // s of travel added to the gap
    float lookAhead = 6;        // m ahead on the lane that the car steers at, plus 0.5 s of travel
    float unstickTime = 15;     // s
    float arriveDistance = 3;   // m: a node counts as reached this close
    float entryVolumeRange = 40;  // m from the main camera within which the entry volumes are live

    // --- state ---
    float laneOffset = 0;       // m to the right of the travel direction, on the current chain
    float obstacleDistance = -1;  // m from the front bumper to what is ahead, -1: clear
    float stoppedTime = 0;      // s below walking pace
    bool blocked = false;       // waiting behind something
    bool waitingAtJunction = false;  // held at the line: the junction's paths are taken
    int unsticks = 0;           // times put back on the lane
    int turnLegs = 0;           // legs of the turn round under way (or of the last), reversing ones included
    bool turningRound = false;  // driving a turn round at a dead end

    LaneDirection Direction() const { return direction; }
    // Where a car `offset` metres right of the lane's centre line passes
    // `node` travelling `way` (the right hand taken from the chain's heading there).
    static Vector3 LanePoint(const LaneNode& node, LaneDirection way, float offset);
    // The offset a car keeps on the chain of `node` travelling `way`, coming from `offset`.
    static float LaneOffsetOn(const LaneNode& node, float offset);
    // Whether the driver is at the wheel now.
    bool Driving() const;
    // Whether the driver holds a junction now.
    bool HoldsJunction() const { return claimed != 0; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    // The way across the junction at the end of the chain being driven.
    struct Crossing {
        LaneNode* end = nullptr;   // the chain's last node this way
        LaneDirection endWay = LaneDirection::Next;
        LaneNode* exit = nullptr;  // the first node of the chain taken
        LaneDirection exitWay = LaneDirection::Next;
        float exitOffset = 0;
        uint64_t junction = 0;     // 0: a turn round at a dead end, claimed all the same
        Vector3 from{0}, to{0};    // lane points at end and exit
        Vector3 corner{0};         // where the two lanes meet (swung wide on a right turn); halfway when straight
        Vector3 inDir{0, 0, 1};    // heading of the chain left, at end
        Vector3 exitDir{0, 0, 1};  // heading of the chain taken, at exit
        float beyondNext = 0;      // m along the lane from nextNode to end
    };

    void TakeRoute();
    void Advance(const Vector3& position);
    // Drives from `from` (at `offset`) to `to` next; plans the look ahead and the crossing at the chain's end.
    void SetRoute(LaneNode& from, LaneDirection way, float offset, LaneNode& to, LaneDirection toWay);
    void PlanCrossing();
    static void ShapeCrossing(Crossing& c);
    void BuildPath();
    LaneNode* ChooseAfter(const LaneNode& node, LaneDirection way, const LaneNode* cameFrom, LaneDirection& wayOut);
    float CarAhead(const Vector3& position, const Vector3& dir, float reach, float& leaderSpeed) const;
    bool ExitFree(const Crossing& c) const;
    float Obstacle(const Vector3& position, const Vector3& forward, const Vector3& aim, float reach);
    // km/h the car may drive for the junctions: at the line until its path is claimed.
    float JunctionSpeed(const Vector3& position, float speedMs, float remaining, float leaderGap);
    void ReleaseJunction();
    void Unstick();
    bool TurnRoundDue(const Vector3& position, const Vector3& forward, float kmh) const;
    void StartTurnRound(const Vector3& position, const Vector3& forward);
    void TurnRound(Vehicle& v, const Vector3& position, const Vector3& forward, float kmh, float dt);
    // m the leading bumper may move on at the present lock, forward or back, keeping the margin; at most `reach`.
    float Room(const Vehicle& v, bool back, float reach) const;
    // Whether `point` lies on the carriageway of the dead end being turned at (or overhangs it a little).
    bool OnCarriageway(const Vector3& point) const;
    bool InView() const;
    void SleepEntryVolumes(bool asleep);

    Ref<Vehicle> vehicle;
    Ref<TrafficVehicle> traffic;
    Ref<VehicleRecord> record;
    LaneDirection fromWay = LaneDirection::Next;  // the way at currentNode
    LaneDirection direction = LaneDirection::Next;  // the way at nextNode
    float nextOffset = 0;       // lane offset at nextNode
    Ref<LaneNode> afterNode;    // the node after nextNode, for the look ahead
    LaneDirection afterDirection = LaneDirection::Next;
    float afterOffset = 0;
    // Lane points, read once per segment: currentNode -> nextNode -> afterNode,
    // with the corner of a crossing between; path[nextIndex] is nextNode's.
    Vector3 segmentFrom{0}, segmentTo{0}, afterTo{0};
    std::array<Vector3, 5> path{};
    int pathPoints = 0;
    int nextIndex = 1;
    Crossing ahead;              // at the end of the chain of nextNode
    Crossing crossing;           // being crossed now (currentNode is its end)
    bool onCrossing = false;
    uint64_t claimed = 0;        // junction held, 0 none
    Vector3 claimExit{0}, claimExitDir{0};
    TrafficSpace* space = nullptr;  // the world's, kept from OnEnable
    std::vector<Ref<GameObject>> entryVolumes;  // children tagged "HandleTrigger" or "CarApproachAnySide"
    bool volumesAsleep = false;
    bool otherSeen = false;      // the last cast met something
    // The turn round: the dead end, the way back from it, the side turned to (1 right, -1 left).
    Ref<LaneNode> turnEnd;
    LaneDirection turnBackWay = LaneDirection::Next;
    float turnSide = -1;
    bool turnReversing = false;
    bool turnStraight = false;   // backing up straight, before the first swing
    bool turnStopping = false;   // braking between legs, the wheel going over to the next lock
    Vector3 turnLegStart{0};
    float turnTime = 0;
    float turnRetry = 0;         // s before a turn round that found no room is tried again
    bool routed = false;
    int frame = 0;
    int phase = 0;               // staggers the periodic work across cars
    float halfLength = 2.3f;  // m from the centre to the front bumper
    float halfWidth = 0.93f;
};

}  // namespace engine
