#pragma once
// Drives a Vehicle to a target, which may move, over the navigation mesh
// (police cars chase the player over the city's roads, junctions and
// crossings). Every `repathTime` seconds a route is planned on `areaMask` to
// the point of `areaMask` nearest the target, so a target off those areas (a
// player on the sidewalk) is driven to by road. The car steers at a point a
// little ahead along the route (farther the faster it goes), kept clear of
// the areas' edges, which are kerbs; it slows before sharp bends and near its
// stop, pulls up on the handbrake once within `stopFollowingDistance` of the
// target or at the end of its route, whichever comes first, and backs out
// when it has been stuck against something for `stuckTime` seconds. With no
// way there it waits on the handbrake; only without any nav mesh does it
// head straight for the target.
//
// `isAIDriving` is the AI driver's switch: while it is off (or the component
// is disabled) the controller leaves the vehicle's input alone. The four
// inputs are public so a game can take over (pulling up, say); they are what
// the controller hands to the vehicle each frame.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/navigation/NavMeshPath.h"

namespace engine {

class GameObject;
class Transform;
class Vehicle;

enum class AINavigationMode : int { FollowWaypoints = 0, ChaseTarget = 1, FollowTarget = 2 };

class AICarController : public Component {
public:
    // --- settings ---
    AINavigationMode navigationMode = AINavigationMode::FollowTarget;
    Ref<Transform> target;           // when empty, the first active object tagged `targetTag`
    std::string targetTag = "Player";
    int stopFollowingDistance = 30;  // m
    int areaMask = -1;               // nav mesh areas the route may use
    float cruiseSpeed = 60;          // km/h on a straight
    float cornerSpeed = 20;          // km/h through a right-angle corner
    float maxSteerAngle = 35;        // degrees of heading error for full lock
    float repathTime = 0.5f;         // s
    float stuckTime = 3;             // s
    float targetSearchRadius = 100;  // m around the target searched for a point of `areaMask`

    // --- state ---
    bool isAIDriving = true;
    float steerInput = 0, throttleInput = 0, brakeInput = 0, handbrakeInput = 0;
    float remainingDistance = 0;     // m along the route to its end
    float offRouteDistance = 0;      // m from the route's end to the target, off the allowed areas
    NavMeshPath path;
    Ref<Vehicle> vehicle;            // found on the same object when enabled

    // Starts driving to `newTarget` (keeps the mode); Stop halts on the handbrake.
    void Drive(Transform* newTarget);
    void Stop();
    // Drive() for event lists: the object's transform.
    void DriveToObject(GameObject* object);
    bool HasRoute() const { return path.corners.size() >= 2; }
    // Within the stop distance of the target, or as near as the route goes.
    bool IsWithinStopDistance() const;

    void OnEnable() override;
    void Update() override;

private:
    Transform* CurrentTarget();
    void Plan(const Vector3& from, const Vector3& to);
    void KeepOffTheEdges(const Vector3& target);
    void MeasureRoute(const Vector3& position, const Vector3& goal);
    // m still to drive before the car is within its stop distance.
    float DistanceToStop() const;
    Vector3 AimPoint(const Vector3& position, float lookAhead) const;
    Vector3 KeptClear(const Vector3& point, Vector3 heading) const;
    void Steer(float dt);

    float repathTimer = 0;
    float stuckTimer = 0;
    float reverseTimer = 0;
    int corner = 1;
    bool stopped = false;
};

}  // namespace engine
