#pragma once
// Internal: everything behind NavigationSystem — the installed mesh, the
// dtCrowd with its filter slots, the agent and obstacle bookkeeping. The crowd
// grows (and is rebuilt, agents keeping place and destination) when it runs
// out of room or meets a wider agent.
#include <DetourCrowd.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavMeshHit.h"
#include "platform/navigation/NavMeshPath.h"
#include "platform/navigation/detail/NavMeshRuntime.h"

namespace engine {
class World;
class GameObject;
class NavMeshAgent;
class NavMeshObstacle;
class NavMeshSurface;
}  // namespace engine

namespace engine::navdetail {

struct AgentEntry {
    Ref<NavMeshAgent> agent;
    int crowdIndex = -1;
    int filterSlot = -1;
    int slotMask = 0;
    // The destination as requested and its mesh point.
    bool hasDestination = false;
    Vector3 requested{0, 0, 0};
    dtPolyRef targetRef = 0;
    Vector3 targetPos{0, 0, 0};
    // Walking off an area the mask excludes.
    bool escaping = false;
    int escapeMask = 0;
    // What we last wrote, to tell outside changes from our own.
    Vector3 lastWritten{0, 0, 0};
    Vector3 lastNextPosition{0, 0, 0};
    bool warnedOffMesh = false;
    bool warnedStuck = false;
};

struct ObstacleEntry {
    Ref<NavMeshObstacle> obstacle;
    dtObstacleRef carveRef = 0;
    bool carved = false;
    Vector3 carvedPosition{0, 0, 0};
    float carvedYaw = 0;
    std::vector<int> standIns;  // crowd indices of the circles of a non-carving obstacle
    std::vector<Vector3> standInPositions;
};

class NavigationCore {
public:
    explicit NavigationCore(World& world);
    ~NavigationCore();
    NavigationCore(const NavigationCore&) = delete;
    NavigationCore& operator=(const NavigationCore&) = delete;

    World& GetWorld() const { return world; }
    NavMeshRuntime* Runtime() const { return runtime.get(); }
    dtQueryFilter Filter(int areaMask) const { return NavMeshRuntime::MakeFilter(areaMask, areaCosts); }
    float AreaCost(int area) const;
    void SetAreaCost(int area, float cost);

    // --- mesh ---
    NavMeshGeometry CollectGeometry(const GameObject* root, int layerMask) const;
    bool Install(const NavMeshTiles& tiles, NavMeshSurface& owner, std::string& error);
    void Uninstall(const NavMeshSurface* owner);

    // --- agents ---
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    bool SetDestination(NavMeshAgent& agent, const Vector3& target);
    void ResetPath(NavMeshAgent& agent);
    bool Warp(NavMeshAgent& agent, const Vector3& position);
    bool SamplePathPosition(NavMeshAgent& agent, int mask, float maxDistance, NavMeshHit& hit);

    // --- obstacles ---
    void AddObstacle(NavMeshObstacle& obstacle);
    void RemoveObstacle(NavMeshObstacle& obstacle);

    // One frame: carving, agents in, crowd step, agents out.
    void Update(float dt);

private:
    bool EnsureCrowd(int capacity, float maxRadius);
    void RebuildCrowd(int capacity, float maxRadius);
    void DropCrowd();
    bool TryPlace(AgentEntry& entry);
    bool AddToCrowd(AgentEntry& entry, const Vector3& point);
    void RemoveFromCrowd(AgentEntry& entry);
    dtCrowdAgentParams ParamsFor(AgentEntry& entry);
    int AcquireSlot(int mask);
    void ReleaseSlot(int slot);
    void SetSlotFilter(int slot);
    void RequestCrowdTarget(AgentEntry& entry, dtPolyRef ref, const Vector3& pos);
    void MoveCrowdAgent(AgentEntry& entry, const Vector3& position);
    void UpdateEscape(AgentEntry& entry);
    void SyncIn(AgentEntry& entry);
    void SyncOut(AgentEntry& entry, float dt);
    void UpdateObstacle(ObstacleEntry& entry);
    void ClearCarve(ObstacleEntry& entry);
    void ClearStandIns(ObstacleEntry& entry);
    void RestoreStandIns();
    Vector3 PlacementExtents(const NavMeshAgent& agent) const;
    AgentEntry* EntryOf(const NavMeshAgent& agent) const;

    World& world;
    std::unique_ptr<NavMeshRuntime> runtime;
    Ref<NavMeshSurface> installedBy;
    dtCrowd* crowd = nullptr;
    int crowdCapacity = 0;
    float crowdMaxRadius = 0;
    float areaCosts[16];
    int slotMasks[DT_CROWD_MAX_QUERY_FILTER_TYPE] = {};
    int slotUsers[DT_CROWD_MAX_QUERY_FILTER_TYPE] = {};
    std::vector<std::unique_ptr<AgentEntry>> agents;
    std::vector<std::unique_ptr<ObstacleEntry>> obstacles;
    // UpdateObstacle's circle centres, kept between frames so moving obstacles allocate nothing.
    std::vector<Vector3> standInPoints;
    bool warnedSlots = false;
};

}  // namespace engine::navdetail
