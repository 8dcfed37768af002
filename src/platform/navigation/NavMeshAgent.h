#pragma once
// An object that walks the nav mesh, moved by the world's crowd (local
// avoidance between agents and non-carving obstacles, steering along the path).
//
// Designer fields are read every frame, so changing speed, stoppingDistance or
// areaMask takes effect at the next crowd step. Run-time fields (destination
// down to isOnNavMesh) are written back after each step; `destination` and
// `nextPosition` may also be written (the next step takes the new value as
// SetDestination / a move of the simulated position), `isStopped` holds the
// agent on its path.
//
// Decisions:
// - stoppingDistance: with autoBraking the agent slows so it halts there; the
//   wished velocity is zero once within it, the path is kept.
// - remainingDistance is along the path: the next four corners, then a
//   straight line to the end; +infinity while a requested path is pending or
//   when no path could be found (never 0, which would read as "arrived");
//   0 without a destination.
// - updatePosition: when on, the transform follows the agent and a move of
//   the transform by anything else (physics, root motion, a script) moves the
//   agent with it. When off, the agent simulates on (nextPosition) and the
//   object stays; code that moves the object keeps them together by writing
//   nextPosition or calling Warp.
// - An agent standing on an area its mask excludes first walks to the nearest
//   allowed point, then plans; it never plans across an excluded area.
// - Enabling places the agent on the nearest mesh point (within 2 m); with no
//   mesh in reach it waits (isOnNavMesh false, one warning) and is placed as
//   soon as a mesh is there. Disabling or destroying takes it out of the crowd.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshHit.h"
#include "platform/navigation/NavMeshPath.h"

namespace engine {

namespace navdetail {
struct AgentEntry;
class NavigationCore;
}

enum class ObstacleAvoidanceType : int {
    NoObstacleAvoidance = 0,
    LowQualityObstacleAvoidance = 1,
    MedQualityObstacleAvoidance = 2,
    GoodQualityObstacleAvoidance = 3,
    HighQualityObstacleAvoidance = 4,
};

class NavMeshAgent : public Component {
public:
    // Designer fields.
    float speed = 3.5f;           // m/s
    float angularSpeed = 120.0f;  // deg/s, turning the object towards its velocity (updateRotation)
    float acceleration = 8.0f;    // m/s^2
    float stoppingDistance = 0;   // m
    float radius = 0.5f;          // m
    float height = 2.0f;          // m
    float baseOffset = 0;         // m, the object's pivot above the mesh
    int areaMask = NavMesh::AllAreas;
    bool autoBraking = true;
    bool updatePosition = true;
    bool updateRotation = true;
    ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::MedQualityObstacleAvoidance;

    // Run time.
    Vector3 destination{0, 0, 0};
    Vector3 desiredVelocity{0, 0, 0};  // the crowd's wished velocity, avoidance included
    Vector3 velocity{0, 0, 0};
    Vector3 nextPosition{0, 0, 0};     // the simulated position (pivot, baseOffset included)
    Vector3 steeringTarget{0, 0, 0};   // the next corner of the path
    float remainingDistance = 0;
    bool pathPending = false;
    bool hasPath = false;
    bool isStopped = false;
    bool isOnNavMesh = false;
    NavMeshPathStatus pathStatus = NavMeshPathStatus::PathInvalid;

    // Plans a path to the mesh point nearest `target` (within 5 m). False when
    // the agent is not on a mesh or the target is off it; nothing changes then.
    bool SetDestination(const Vector3& target);
    // Drops the path; the agent slows to a halt.
    void ResetPath();
    // Moves the agent at once to the mesh point nearest `position` (within
    // 2 m) and drops its path. False, unmoved, when no mesh point is in reach.
    bool Warp(const Vector3& position);
    // Walks the current path from the agent for at most maxDistance metres.
    // Returns true when it stops early on a polygon whose area is not in
    // areaMask; hit then has that point, the distance walked and the mask of
    // the polygon. False when it walks the full distance or reaches the
    // path's end (hit at that point, with its mask). A mask of 0 stops at once
    // and reports the area under the agent.
    bool SamplePathPosition(int mask, float maxDistance, NavMeshHit& hit);
    // A path from the agent to `target` over its areas, without following it.
    bool CalculatePath(const Vector3& target, NavMeshPath& path);

    // For event lists: go to / warp to an object's position, hold or release.
    void SetDestinationObject(GameObject* target);
    void WarpToObject(GameObject* target);
    void SetIsStopped(bool stopped) { isStopped = stopped; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class navdetail::NavigationCore;
    navdetail::AgentEntry* entry = nullptr;
    bool warnedInactive = false;
};

}  // namespace engine
