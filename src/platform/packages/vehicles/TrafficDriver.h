#pragma once
// Drives a traffic Vehicle along the lane graph. Each frame, in fixed stages:
// where am I (advance past nodes reached, choosing a linked chain at the end
// of one) -> what is in front (a sphere cast that reaches further with
// speed: vehicles, people) -> how fast (cruise, slower before curves, a
// following gap of `minimumGap` + speed x `timeGap`) -> steer (pursuit of a
// point ahead on the lane, so the car keeps its lane offset).
//
// Spawner fields: `travelSide` (1 centre, 2 right, 3 left of the chain's own
// direction: right-hand traffic, so 2 runs towards the next nodes and 3 back
// towards the previous ones; 1 keeps to the centre line and goes as
// `routeStatus` says), `routeStatus` ("NextPoint": towards the next nodes,
// "PreviousPoint": back), `currentNode`, `nextNode`. At the first frame a
// `nextNode` that does not lie the way the side says is replaced by the one
// that does, and `routeStatus` follows the way actually driven.
//
// Drives only while its TrafficVehicle is `AI` and the record's AI flag is
// set (the player taking the car clears it). Unstick: below walking pace for
// `unstickTime` seconds, out of the main camera's view, the car is put back
// on its lane at the next node.
#include <string>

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

    // --- state ---
    float laneOffset = 0;       // m to the right of the travel direction
    float obstacleDistance = -1;  // m to what is ahead, -1: clear
    float stoppedTime = 0;      // s below walking pace
    bool blocked = false;       // waiting behind something
    int unsticks = 0;           // times put back on the lane

    LaneDirection Direction() const { return direction; }
    // The lane point of `node` for this car (the node moved by the lane offset).
    Vector3 LanePoint(const LaneNode& from, const LaneNode& to, bool atTo) const;
    // Whether the driver is at the wheel now.
    bool Driving() const;

    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void TakeRoute();
    void Advance();
    LaneNode* ChooseAfter(const LaneNode& node, LaneDirection way, const LaneNode* cameFrom, LaneDirection& wayOut);
    float Obstacle(const Vector3& aim, float reach);
    void Unstick();
    bool InView() const;

    Ref<Vehicle> vehicle;
    Ref<TrafficVehicle> traffic;
    Ref<VehicleRecord> record;
    LaneDirection direction = LaneDirection::Next;
    Ref<LaneNode> afterNode;    // the node after nextNode, for the look ahead
    LaneDirection afterDirection = LaneDirection::Next;
    bool routed = false;
    int frame = 0;
    float halfLength = 2.3f;  // m from the centre to the front bumper
};

}  // namespace engine
