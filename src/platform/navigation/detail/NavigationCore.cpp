#include "platform/navigation/detail/NavigationCore.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SolidGeometry.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshGeometryProvider.h"
#include "platform/navigation/NavMeshModifier.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSurface.h"

namespace engine::navdetail {

namespace {

constexpr int kInitialCapacity = 64;
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Half extents: a destination is looked for up to 5 m away along each axis.
const Vector3 kDestinationExtents{5, 5, 5};

Vector3 V(const float* p) { return Vector3(p[0], p[1], p[2]); }

// Polygon flags have 16 bits, so masks are compared by their low 16; -1 and 0xffff thus count as
// the same mask.
int NormalizeMask(int mask) { return mask & 0xffff; }

// The states before a path is there: asked for, waiting for a place in the path queue, waiting for
// the queue's result.
bool IsRequesting(const dtCrowdAgent& ag) {
    return ag.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

std::string Where(const Vector3& p) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return text;
}

// Heading in radians around the vertical axis: 0 looks along +z, pi/2 along +x. Pitch does not
// enter.
float YawOf(const Transform& t) {
    Vector3 f = t.forward();
    return std::atan2(f.x, f.z);
}

}  // namespace

NavigationCore::NavigationCore(World& w) : world(w) {
    for (float& c : areaCosts) c = 1.0f;
    areaCosts[NavMesh::Jump] = 2.0f;
    // Slot 0 is the filter for all areas. AcquireSlot hands it out without counting its users.
    slotMasks[0] = 0xffff;
}

NavigationCore::~NavigationCore() {
    // Components can outlive this object; a pointer left in them would lead to a freed entry.
    for (auto& e : agents)
        if (NavMeshAgent* a = e->agent.Get()) a->entry = nullptr;
    for (auto& e : obstacles)
        if (NavMeshObstacle* o = e->obstacle.Get()) o->entry = nullptr;
    dtFreeCrowd(crowd);
}

float NavigationCore::AreaCost(int area) const { return area >= 0 && area < 16 ? areaCosts[area] : 0.0f; }

void NavigationCore::SetAreaCost(int area, float cost) {
    if (area < 0 || area >= NavMesh::AreaCount) {
        Log::Error("NavMesh.SetAreaCost: area " + std::to_string(area) + " is not in the area table");
        return;
    }
    // Negated so that NaN is refused too. The path search estimates the rest of a way from the
    // straight distance, and a cost below 1 could make the true cost smaller than that estimate.
    if (!(cost >= 1.0f)) {
        Log::Error("NavMesh.SetAreaCost: cost " + std::to_string(cost) + " of area '" +
                   std::string(NavMesh::GetAreaName(area)) + "' is below 1 (paths would not be shortest)");
        return;
    }
    areaCosts[area] = cost;
    // The crowd's filters hold copies of the costs, so they are written anew.
    for (int i = 0; i < DT_CROWD_MAX_QUERY_FILTER_TYPE; ++i) SetSlotFilter(i);
}

// ---------------------------------------------------------------- mesh

NavMeshGeometry NavigationCore::CollectGeometry(const GameObject* root, int layerMask) const {
    NavMeshGeometry geometry;
    // The solid boxes the world's sources offer (physics: its box colliders),
    // by owner, so they take their place in the walk below like the nav
    // mesh's own source markers: the order, and so the cache key, follows the scene.
    std::vector<SolidBox> boxes;
    SolidGeometry::Collect(world, boxes);
    std::unordered_map<const Component*, const SolidBox*> boxOf;
    for (const SolidBox& box : boxes) boxOf.emplace(box.owner, &box);
    std::vector<Component*> components =
        root ? root->GetComponentsInChildren<Component>() : world.AllComponents();
    for (Component* c : components) {
        if (!c->IsActiveAndEnabled() || c->gameObject().IsDestroying()) continue;
        const auto* provider = dynamic_cast<const NavMeshGeometryProvider*>(c);
        auto box = boxOf.find(c);
        if (!provider && box == boxOf.end()) continue;
        GameObject& object = c->gameObject();
        if (!(layerMask & (1 << object.layer()))) continue;
        const NavMeshModifier* modifier = nullptr;
        for (GameObject* g = &object; g && !modifier; g = g->Parent())
            if (auto* m = g->GetComponent<NavMeshModifier>(); m && m->IsActiveAndEnabled()) modifier = m;
        if (modifier && modifier->ignoreFromBuild) continue;
        NavMeshGeometry part;
        if (provider) provider->CollectNavMeshGeometry(part);
        else part.AddBox(box->second->localToWorld, box->second->center, box->second->size, NavMesh::Walkable);
        if (modifier && modifier->overrideArea) part.SetAreaFrom(0, modifier->area);
        auto bad = std::find_if(part.Areas().begin(), part.Areas().end(),
                                [](int area) { return area < 0 || area >= NavMesh::AreaCount; });
        if (bad != part.Areas().end()) {
            Log::Error(std::string(c->TypeName()) + " on '" + object.Path() + "': area " + std::to_string(*bad) +
                       " is not in the area table (0 to " + std::to_string(NavMesh::AreaCount - 1) + "); left out of the nav mesh");
            continue;
        }
        geometry.Append(part);
    }
    return geometry;
}

bool NavigationCore::Install(const NavMeshTiles& tiles, NavMeshSurface& owner, std::string& error) {
    // Built aside, so that a failure leaves the current mesh and its agents running.
    auto next = std::make_unique<NavMeshRuntime>();
    if (!next->Create(tiles, error)) return false;
    // The crowd refers to the old mesh and has to go before runtime is replaced.
    DropCrowd();
    // The carve references belong to the cache about to be destroyed. With `carved` cleared, the
    // next Update carves into the new one.
    for (auto& o : obstacles) {
        o->carved = false;
        o->carveRef = 0;
        if (NavMeshObstacle* obstacle = o->obstacle.Get()) obstacle->isCarved = false;
    }
    runtime = std::move(next);
    if (NavMeshSurface* previous = installedBy.Get(); previous && previous != &owner) {
        previous->isBaked = false;
        Log::Info("Nav mesh of '" + previous->gameObject().name + "' replaced by the one of '" +
                  owner.gameObject().name + "'");
    }
    installedBy = &owner;
    for (auto& e : agents) {
        e->escaping = false;
        // Placement comes first, since SetDestination refuses an agent outside the crowd. The
        // destination is looked up anew from the requested point because targetRef names a polygon
        // of the old mesh.
        if (!TryPlace(*e) || !e->hasDestination) continue;
        if (NavMeshAgent* a = e->agent.Get()) SetDestination(*a, e->requested);
    }
    return true;
}

void NavigationCore::Uninstall(const NavMeshSurface* owner) {
    // A surface whose mesh has been replaced by another's must not take that one down.
    if (!runtime || installedBy.Get() != owner) return;
    DropCrowd();
    runtime.reset();
    installedBy.Reset();
    for (auto& o : obstacles) {
        o->carved = false;
        o->carveRef = 0;
        if (NavMeshObstacle* obstacle = o->obstacle.Get()) obstacle->isCarved = false;
    }
    for (auto& e : agents) {
        // hasDestination and requested stay in the entry, so a later Install can send the agents
        // on.
        e->escaping = false;
        if (NavMeshAgent* a = e->agent.Get()) {
            a->isOnNavMesh = false;
            a->velocity = a->desiredVelocity = Vector3(0);
        }
    }
}

// ---------------------------------------------------------------- crowd

bool NavigationCore::EnsureCrowd(int capacity, float maxRadius) {
    if (!runtime) return false;
    if (crowd && capacity <= crowdCapacity && maxRadius <= crowdMaxRadius) return true;
    // A Detour crowd has a fixed capacity and largest radius, so growing means rebuilding.
    // Doubling keeps that rare: when 64 places are full, the next agent asks for 65 and gets
    // max(65, 128, 64) = 128.
    RebuildCrowd(std::max({capacity, crowdCapacity * 2, kInitialCapacity}), std::max({maxRadius, crowdMaxRadius, 1.0f}));
    return crowd != nullptr;
}

void NavigationCore::RebuildCrowd(int capacity, float maxRadius) {
    struct Saved {
        AgentEntry* entry;
        Vector3 position;
        Vector3 velocity;
    };
    // Copied out first, because DropCrowd resets the indices and frees the crowd's agents.
    std::vector<Saved> saved;
    if (crowd)
        for (auto& e : agents)
            if (e->crowdIndex >= 0) {
                const dtCrowdAgent* ag = crowd->getAgent(e->crowdIndex);
                saved.push_back({e.get(), V(ag->npos), V(ag->vel)});
            }
    DropCrowd();
    crowd = dtAllocCrowd();
    if (!crowd || !crowd->init(capacity, maxRadius, runtime->Mesh())) {
        Log::Error("Navigation: the crowd for " + std::to_string(capacity) + " agents could not be made");
        dtFreeCrowd(crowd);
        crowd = nullptr;
        return;
    }
    // Recorded before the agents go back in: AddToCrowd calls EnsureCrowd, and a capacity still at
    // 0 would start another rebuild.
    crowdCapacity = capacity;
    crowdMaxRadius = maxRadius;
    // Avoidance qualities 1..4 (low..high), as tuned in Detour's own demo.
    dtObstacleAvoidanceParams params = *crowd->getObstacleAvoidanceParams(0);
    const unsigned char quality[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int i = 0; i < 4; ++i) {
        params.velBias = 0.5f;
        params.adaptiveDivs = quality[i][0];
        params.adaptiveRings = quality[i][1];
        params.adaptiveDepth = quality[i][2];
        crowd->setObstacleAvoidanceParams(i, &params);
    }
    for (int i = 0; i < DT_CROWD_MAX_QUERY_FILTER_TYPE; ++i) SetSlotFilter(i);
    for (const Saved& s : saved) {
        if (!AddToCrowd(*s.entry, s.position)) continue;
        // addAgent starts at rest; restoring the velocity keeps a rebuild from stopping walking
        // agents.
        dtVcopy(crowd->getEditableAgent(s.entry->crowdIndex)->vel, &s.velocity.x);
        if (s.entry->escaping) s.entry->escaping = false;  // restarts next step
        else if (s.entry->hasDestination) RequestCrowdTarget(*s.entry, s.entry->targetRef, s.entry->targetPos);
    }
}

void NavigationCore::DropCrowd() {
    for (auto& e : agents) e->crowdIndex = -1;
    for (auto& o : obstacles) {
        o->standIns.clear();
        o->standInPositions.clear();
    }
    dtFreeCrowd(crowd);
    crowd = nullptr;
    crowdCapacity = 0;
    crowdMaxRadius = 0;
}

// A crowd has 16 query filters, which agents pick by index. Slots 1 to 15 are shared by agents of
// equal mask and counted; a free one is taken when no used slot has the mask. For example, two
// agents with mask 5 share a slot with a count of 2. Returns -1 when 15 other masks are in use.
int NavigationCore::AcquireSlot(int mask) {
    mask = NormalizeMask(mask);
    if (mask == 0xffff) return 0;
    for (int i = 1; i < DT_CROWD_MAX_QUERY_FILTER_TYPE; ++i)
        if (slotUsers[i] > 0 && slotMasks[i] == mask) {
            ++slotUsers[i];
            return i;
        }
    for (int i = 1; i < DT_CROWD_MAX_QUERY_FILTER_TYPE; ++i)
        if (slotUsers[i] == 0) {
            slotUsers[i] = 1;
            slotMasks[i] = mask;
            SetSlotFilter(i);
            return i;
        }
    return -1;
}

// Slot 0 is not counted and -1 means no slot; both pass through without effect. The mask of a slot
// whose count falls to 0 stays until AcquireSlot reuses it.
void NavigationCore::ReleaseSlot(int slot) {
    if (slot > 0 && slotUsers[slot] > 0) --slotUsers[slot];
}

void NavigationCore::SetSlotFilter(int slot) {
    // Slots can be taken while there is no crowd; RebuildCrowd writes the filters once there is
    // one.
    if (!crowd) return;
    *crowd->getEditableFilter(slot) = Filter(slotMasks[slot]);
}

// Tall agents search further up and down: a height of 3 gives 3 m instead of 2.
Vector3 NavigationCore::PlacementExtents(const NavMeshAgent& agent) const {
    return Vector3(2.0f, std::max(2.0f, agent.height), 2.0f);
}

AgentEntry* NavigationCore::EntryOf(const NavMeshAgent& agent) const { return agent.entry; }

dtCrowdAgentParams NavigationCore::ParamsFor(AgentEntry& entry) {
    NavMeshAgent& a = *entry.agent;
    dtCrowdAgentParams p{};
    p.radius = std::max(0.05f, a.radius);
    p.height = std::max(0.1f, a.height);
    p.maxAcceleration = std::max(0.0f, a.acceleration);
    p.maxSpeed = std::max(0.0f, a.speed);
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    // Separation pushes straight away from every neighbour in range, standing
    // obstacles too: at 2 an agent walking head-on at a standing one was held
    // 2.5 m short of it for good, before avoidance ever steered it aside.
    p.separationWeight = 0.5f;
    int avoidance = static_cast<int>(a.obstacleAvoidanceType);
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    if (avoidance > 0) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = static_cast<unsigned char>(std::clamp(avoidance - 1, 0, 3));
    p.queryFilterType = static_cast<unsigned char>(std::max(0, entry.filterSlot));
    p.userData = &entry;

    // Hold still when stopped; brake so the agent halts at its stopping distance.
    if (a.isStopped) {
        p.maxSpeed = 0;
    } else if (entry.hasDestination && !entry.escaping && !a.pathPending && std::isfinite(a.remainingDistance)) {
        float left = a.remainingDistance - std::max(0.0f, a.stoppingDistance);
        if (left <= 0 && a.stoppingDistance > 0) p.maxSpeed = 0;
        else if (a.autoBraking) p.maxSpeed = std::min(p.maxSpeed, std::sqrt(2.0f * p.maxAcceleration * std::max(0.0f, left)));
    }
    return p;
}

bool NavigationCore::AddToCrowd(AgentEntry& entry, const Vector3& point) {
    NavMeshAgent& a = *entry.agent;
    int used = 0;
    for (auto& e : agents) used += e->crowdIndex >= 0;
    for (auto& o : obstacles) used += static_cast<int>(o->standIns.size());
    // This may rebuild the crowd and give the other agents new indices. The agent being added
    // still has index -1 and so is not among those restored.
    if (!EnsureCrowd(used + 1, a.radius)) return false;
    // The slot survives RemoveFromCrowd, so an agent that leaves and comes back does not take a
    // second one.
    if (entry.filterSlot < 0) {
        entry.filterSlot = AcquireSlot(a.areaMask);
        entry.slotMask = NormalizeMask(a.areaMask);
        if (entry.filterSlot < 0) {
            Log::Error("NavMeshAgent on '" + a.gameObject().name +
                       "': more than 15 different area masks are in use; it cannot be placed");
            return false;
        }
    }
    dtCrowdAgentParams params = ParamsFor(entry);
    entry.crowdIndex = crowd->addAgent(&point.x, &params);
    return entry.crowdIndex >= 0;
}

// The filter slot stays reserved; RemoveAgent is what gives it back.
void NavigationCore::RemoveFromCrowd(AgentEntry& entry) {
    if (crowd && entry.crowdIndex >= 0) crowd->removeAgent(entry.crowdIndex);
    entry.crowdIndex = -1;
}

bool NavigationCore::TryPlace(AgentEntry& entry) {
    NavMeshAgent* a = entry.agent.Get();
    if (!a || !runtime) return false;
    // baseOffset is the height of the transform above the mesh, so it is taken off for the search
    // and added again for nextPosition.
    Vector3 from = a->transform().position() - math::Up * a->baseOffset;
    dtPolyRef ref = 0;
    Vector3 point;
    // Searched over all areas, so an agent that starts on an area its mask excludes is placed as
    // well; UpdateEscape then leads it off.
    if (!runtime->FindNearest(from, PlacementExtents(*a), Filter(NavMesh::AllAreas), ref, point)) {
        if (!entry.warnedOffMesh)
            Log::Warning("NavMeshAgent on '" + a->gameObject().name + "' is not close enough to the nav mesh at " +
                         Where(from) + "; it waits until it is");
        // Update tries again each frame, so the warning is held back until the agent has been
        // placed once more.
        entry.warnedOffMesh = true;
        a->isOnNavMesh = false;
        return false;
    }
    if (!AddToCrowd(entry, point)) return false;
    entry.warnedOffMesh = false;
    a->isOnNavMesh = true;
    a->nextPosition = entry.lastNextPosition = point + math::Up * a->baseOffset;
    // The transform's own position, not the snapped point: SyncIn compares with it to notice moves
    // by others.
    entry.lastWritten = a->transform().position();
    return true;
}

void NavigationCore::RequestCrowdTarget(AgentEntry& entry, dtPolyRef ref, const Vector3& pos) {
    if (crowd && entry.crowdIndex >= 0) crowd->requestMoveTarget(entry.crowdIndex, ref, &pos.x);
}

void NavigationCore::MoveCrowdAgent(AgentEntry& entry, const Vector3& position) {
    dtCrowdAgent* ag = crowd->getEditableAgent(entry.crowdIndex);
    // The distance is measured in the xz plane, so a change in height alone counts as small.
    if (dtVdist2D(ag->npos, &position.x) < 3.0f && ag->corridor.getPathCount() > 0) {
        // A small move keeps the path: slide the corridor along the surface.
        ag->corridor.movePosition(&position.x, runtime->Query(), crowd->getFilter(ag->params.queryFilterType));
        dtVcopy(ag->npos, ag->corridor.getPos());
        // The boundary holds wall segments gathered around the old place; after the reset the
        // crowd collects them again.
        ag->boundary.reset();
        return;
    }
    dtPolyRef ref = 0;
    Vector3 point;
    // With no mesh near the new position the agent stays where the crowd has it.
    if (!runtime->FindNearest(position, PlacementExtents(*entry.agent), Filter(NavMesh::AllAreas), ref, point)) return;
    // Too far to slide, so the agent enters the crowd again at the new point. That loses its
    // corridor and target, hence the new request below. AddToCrowd can fail and leave the index at
    // -1, which SyncIn checks.
    RemoveFromCrowd(entry);
    if (!AddToCrowd(entry, point)) return;
    entry.escaping = false;
    if (entry.hasDestination) RequestCrowdTarget(entry, entry.targetRef, entry.targetPos);
}

// A path search cannot pass polygons its filter refuses, so an agent on an excluded area could not
// leave it. While `escaping` is set, SyncIn uses escapeMask, which adds the area underfoot, and
// the crowd target is the nearest allowed point. Mask 1 on area 3 gives 1 | 8 = 9. On allowed
// ground the agent's own mask and destination return.
void NavigationCore::UpdateEscape(AgentEntry& entry) {
    NavMeshAgent& a = *entry.agent;
    const dtCrowdAgent* ag = crowd->getAgent(entry.crowdIndex);
    int area = runtime->AreaOf(ag->corridor.getFirstPoly());
    // The polygon underfoot is no longer valid; SyncOut deals with an agent that has lost its
    // mesh.
    if (area < 0) return;
    int bit = 1 << area;
    if (a.areaMask & bit) {
        if (!entry.escaping) return;
        entry.escaping = false;
        entry.warnedStuck = false;
        if (entry.hasDestination) RequestCrowdTarget(entry, entry.targetRef, entry.targetPos);
        else crowd->resetMoveTarget(entry.crowdIndex);
        return;
    }
    if (entry.escaping) return;
    entry.escaping = true;
    entry.escapeMask = NormalizeMask(a.areaMask) | bit;
    dtQueryFilter allowed = Filter(a.areaMask);
    dtPolyRef ref = 0;
    Vector3 point;
    Vector3 here = V(ag->npos);
    // The small box is tried first, since the large one covers many more tiles.
    if (runtime->FindNearest(here, Vector3(10, 5, 10), allowed, ref, point) ||
        runtime->FindNearest(here, Vector3(50, 10, 50), allowed, ref, point)) {
        // This just records the request. SyncIn chooses the slot for escapeMask afterwards, and
        // the search itself runs in crowd->update.
        crowd->requestMoveTarget(entry.crowdIndex, ref, &point.x);
        return;
    }
    if (!entry.warnedStuck)
        Log::Warning("NavMeshAgent on '" + a.gameObject().name + "' stands on area '" +
                     std::string(NavMesh::GetAreaName(area)) +
                     "', which its area mask excludes, with no allowed area within 50 m; it stays");
    entry.warnedStuck = true;
    // `escaping` stays set although there is nowhere to go, so the two searches are not repeated
    // each frame.
    crowd->resetMoveTarget(entry.crowdIndex);
}

// The order matters. Moves come first because they can change the crowd index or take the agent
// out of the crowd; the destination comes next; UpdateEscape then decides which mask the slot
// needs; and the parameters go last because they carry the slot.
void NavigationCore::SyncIn(AgentEntry& entry) {
    NavMeshAgent& a = *entry.agent;
    // Moves made by others since our last write.
    if (a.updatePosition) {
        Vector3 p = a.transform().position();
        if (math::Distance(p, entry.lastWritten) > 1e-3f) MoveCrowdAgent(entry, p - math::Up * a.baseOffset);
    } else if (a.nextPosition != entry.lastNextPosition) {
        // With updatePosition off, nextPosition is the field through which the agent is moved, and
        // the transform is left alone.
        MoveCrowdAgent(entry, a.nextPosition - math::Up * a.baseOffset);
    }
    if (entry.crowdIndex < 0) return;
    // A destination written as a field.
    if (a.destination != entry.requested && !SetDestination(a, a.destination)) {
        Log::Warning("NavMeshAgent on '" + a.gameObject().name + "': destination " + Where(a.destination) +
                     " is not on the nav mesh; kept the previous one");
        // Otherwise the same lookup would fail and warn again in each frame.
        a.destination = entry.requested;
    }
    UpdateEscape(entry);
    int wanted = NormalizeMask(entry.escaping ? entry.escapeMask : a.areaMask);
    if (wanted != entry.slotMask) {
        // The new slot is taken before the old one is released, so an agent that gets none still
        // has a valid filter.
        int slot = AcquireSlot(wanted);
        if (slot >= 0) {
            ReleaseSlot(entry.filterSlot);
            entry.filterSlot = slot;
            entry.slotMask = wanted;
        } else if (!warnedSlots) {
            Log::Error("Navigation: more than 15 different area masks are in use; NavMeshAgent on '" +
                       a.gameObject().name + "' keeps its previous mask");
            warnedSlots = true;
        }
    }
    dtCrowdAgentParams params = ParamsFor(entry);
    crowd->updateAgentParameters(entry.crowdIndex, &params);
}

void NavigationCore::SyncOut(AgentEntry& entry, float dt) {
    NavMeshAgent& a = *entry.agent;
    const dtCrowdAgent* ag = crowd->getAgent(entry.crowdIndex);
    if (ag->state == DT_CROWDAGENT_STATE_INVALID) {
        // The mesh under it went away (a carve, a rebuilt tile); placed again when possible.
        RemoveFromCrowd(entry);
        a.isOnNavMesh = false;
        a.velocity = a.desiredVelocity = Vector3(0);
        return;
    }
    Vector3 pos = V(ag->npos);
    // The copy lets SyncIn tell a value written by others from this one.
    a.nextPosition = entry.lastNextPosition = pos + math::Up * a.baseOffset;
    if (a.updatePosition) {
        // An agent at rest does not touch its transform.
        if (a.transform().position() != a.nextPosition) a.transform().SetPosition(a.nextPosition);
        // Read back rather than copied: conversion through a parent may round the value, and the
        // difference could pass for a move in SyncIn.
        entry.lastWritten = a.transform().position();
    }
    a.velocity = V(ag->vel);
    a.desiredVelocity = V(ag->nvel);
    a.isOnNavMesh = true;

    // targetReplan marks a search the crowd started on its own for a path it already had, which
    // does not count as pending.
    bool requesting = IsRequesting(*ag) && !ag->targetReplan;
    bool failed = ag->targetState == DT_CROWDAGENT_TARGET_FAILED;
    // An escaping agent walks to the escape point, so the path to its destination is still to
    // come.
    a.pathPending = entry.hasDestination && (entry.escaping || requesting);
    a.hasPath = entry.hasDestination && !a.pathPending && !failed && ag->targetState != DT_CROWDAGENT_TARGET_NONE;
    if (!entry.hasDestination || failed) a.pathStatus = NavMeshPathStatus::PathInvalid;
    else a.pathStatus = ag->partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;

    if (!entry.hasDestination) {
        a.remainingDistance = 0;
    } else if (a.pathPending || failed) {
        a.remainingDistance = kInfinity;
    } else {
        // The crowd knows just the next few corners. Unless the last one is the path's end, the
        // rest is added as a straight line, so the sum can fall short of the true length: corners
        // after 3 m and 4 m more, then 10 m straight to the target, give 17.
        float d = 0;
        Vector3 prev = pos;
        for (int i = 0; i < ag->ncorners; ++i) {
            Vector3 c = V(&ag->cornerVerts[i * 3]);
            d += math::Distance(prev, c);
            prev = c;
        }
        if (ag->ncorners == 0 || !(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END))
            d += math::Distance(prev, V(ag->corridor.getTarget()));
        a.remainingDistance = d;
    }
    a.steeringTarget = ag->ncorners > 0 ? V(ag->cornerVerts) : V(ag->corridor.getTarget());

    if (a.updateRotation) {
        Vector3 flat(a.velocity.x, 0, a.velocity.z);
        // Very slow movement has no reliable direction, so the agent keeps its facing. The
        // vertical part is dropped to keep it upright on slopes.
        if (math::Length(flat) > 0.1f) {
            Quaternion want = math::LookRotation(flat);
            a.transform().SetRotation(math::RotateTowards(a.transform().rotation(), want, a.angularSpeed * dt));
        }
    }
}

// ---------------------------------------------------------------- agents

void NavigationCore::AddAgent(NavMeshAgent& agent) {
    if (agent.entry) return;
    auto entry = std::make_unique<AgentEntry>();
    entry->agent = &agent;
    // A fresh agent (or a copy of a walking one) starts without a path.
    entry->requested = agent.destination;
    // `requested` now equals the destination field, so SyncIn does not take the value the agent
    // came with for a new order.
    agent.pathPending = agent.hasPath = false;
    agent.remainingDistance = 0;
    agent.velocity = agent.desiredVelocity = Vector3(0);
    agent.pathStatus = NavMeshPathStatus::PathInvalid;
    // The list owns entries through unique_ptr, so this pointer stays valid when the list grows.
    agent.entry = entry.get();
    agents.push_back(std::move(entry));
    TryPlace(*agents.back());
}

void NavigationCore::RemoveAgent(NavMeshAgent& agent) {
    AgentEntry* entry = agent.entry;
    if (!entry) return;
    // The crowd place and the slot are given back while the entry exists; the erase below frees
    // it.
    RemoveFromCrowd(*entry);
    ReleaseSlot(entry->filterSlot);
    agent.entry = nullptr;
    agent.isOnNavMesh = false;
    agent.pathPending = false;
    agent.hasPath = false;
    agent.velocity = agent.desiredVelocity = Vector3(0);
    agents.erase(std::remove_if(agents.begin(), agents.end(), [&](const auto& e) { return e.get() == entry; }),
                 agents.end());
}

bool NavigationCore::SetDestination(NavMeshAgent& agent, const Vector3& target) {
    AgentEntry* entry = agent.entry;
    if (!entry || entry->crowdIndex < 0 || !runtime) return false;
    dtPolyRef ref = 0;
    Vector3 point;
    // Searched with the agent's own mask, so the point found is on ground it may enter. A failure
    // here changes nothing, and the earlier destination stands.
    if (!runtime->FindNearest(target, kDestinationExtents, Filter(agent.areaMask), ref, point)) return false;
    entry->hasDestination = true;
    entry->requested = target;
    entry->targetRef = ref;
    entry->targetPos = point;
    agent.destination = target;
    // The destination is only noted; UpdateEscape requests it once the agent stands on allowed
    // ground.
    if (entry->escaping) {
        agent.pathPending = true;
        agent.remainingDistance = kInfinity;
        return true;
    }
    // Three ways, cheapest first: slide the end of a finished path, move the point of a pending
    // search, or ask for a new path. A partial path does not end at its target and so cannot be
    // slid. If a wall keeps the slid end more than 5 cm from the point, the new request follows.
    dtCrowdAgent* ag = crowd->getEditableAgent(entry->crowdIndex);
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && !ag->targetReplan && !ag->partial &&
        dtVdist(ag->targetPos, &point.x) < 1.0f) {
        // A target that moved a little (a chase): slide the path's end instead of replanning.
        if (ag->corridor.moveTargetPosition(&point.x, runtime->Query(), crowd->getFilter(ag->params.queryFilterType)) &&
            dtVdist(ag->corridor.getTarget(), &point.x) < 0.05f) {
            // The crowd checks its path against these two fields, so they have to follow the moved
            // end.
            ag->targetRef = ag->corridor.getLastPoly();
            dtVcopy(ag->targetPos, ag->corridor.getTarget());
            return true;
        }
    } else if (IsRequesting(*ag) && ag->targetRef == ref) {
        dtVcopy(ag->targetPos, &point.x);  // same polygon: the pending search still serves
        agent.pathPending = true;
        return true;
    }
    crowd->requestMoveTarget(entry->crowdIndex, ref, &point.x);
    agent.pathPending = true;
    agent.remainingDistance = kInfinity;
    return true;
}

void NavigationCore::ResetPath(NavMeshAgent& agent) {
    AgentEntry* entry = agent.entry;
    if (!entry) return;
    entry->hasDestination = false;
    // An escaping agent keeps its crowd target, which is the escape point and not the destination
    // given up here.
    if (crowd && entry->crowdIndex >= 0 && !entry->escaping) crowd->resetMoveTarget(entry->crowdIndex);
    agent.hasPath = false;
    agent.pathPending = false;
    agent.remainingDistance = 0;
    agent.pathStatus = NavMeshPathStatus::PathInvalid;
}

bool NavigationCore::Warp(NavMeshAgent& agent, const Vector3& position) {
    AgentEntry* entry = agent.entry;
    if (!entry || !runtime) return false;
    dtPolyRef ref = 0;
    Vector3 point;
    Vector3 from = position - math::Up * agent.baseOffset;
    // Looked up before the agent leaves the crowd, so a position off the mesh leaves it walking as
    // before.
    if (!runtime->FindNearest(from, PlacementExtents(agent), Filter(NavMesh::AllAreas), ref, point)) return false;
    // Entering the crowd anew drops the corridor, the target and the velocity together.
    RemoveFromCrowd(*entry);
    entry->hasDestination = false;
    entry->escaping = false;
    if (!AddToCrowd(*entry, point)) return false;
    agent.isOnNavMesh = true;
    agent.nextPosition = entry->lastNextPosition = point + math::Up * agent.baseOffset;
    if (agent.updatePosition) agent.transform().SetPosition(agent.nextPosition);
    // Keeps SyncIn from taking the warp for a move by others.
    entry->lastWritten = agent.transform().position();
    agent.velocity = agent.desiredVelocity = Vector3(0);
    agent.hasPath = agent.pathPending = false;
    agent.remainingDistance = 0;
    agent.pathStatus = NavMeshPathStatus::PathInvalid;
    return true;
}

// Follows the agent's path from where it stands. Returns true at the first polygon whose area
// `mask` excludes; reaching maxDistance or the path's end first returns false, with `hit` holding
// that point.
bool NavigationCore::SamplePathPosition(NavMeshAgent& agent, int mask, float maxDistance, NavMeshHit& hit) {
    hit = NavMeshHit{};
    hit.position = agent.transform().position();
    AgentEntry* entry = agent.entry;
    if (!entry || !crowd || entry->crowdIndex < 0) return false;
    const dtCrowdAgent* ag = crowd->getAgent(entry->crowdIndex);
    const dtPathCorridor& corridor = ag->corridor;
    if (corridor.getPathCount() == 0) return false;

    std::vector<float> points;
    std::vector<dtPolyRef> refs;
    if (entry->hasDestination && corridor.getPathCount() > 0) {
        const int maxPoints = 512;
        points.resize(maxPoints * 3);
        refs.resize(maxPoints);
        int count = 0;
        // The option adds a point wherever the path crosses a polygon border. Plain corners would
        // miss an area crossed in a straight line.
        runtime->Query()->findStraightPath(ag->npos, corridor.getTarget(), corridor.getPath(), corridor.getPathCount(),
                                           points.data(), nullptr, refs.data(), &count, maxPoints,
                                           DT_STRAIGHTPATH_ALL_CROSSINGS);
        points.resize(count * 3);
        refs.resize(count);
    }
    // Without a destination or a usable path, the agent's own place is the one point to test.
    if (refs.empty()) {
        points.assign(ag->npos, ag->npos + 3);
        refs.assign(1, corridor.getFirstPoly());
    }
    const int wanted = mask;
    float walked = 0;
    int area = runtime->AreaOf(corridor.getFirstPoly());
    for (size_t i = 0; i < refs.size(); ++i) {
        if (refs[i]) area = runtime->AreaOf(refs[i]);  // the end point carries no polygon: keep the last
        Vector3 p = V(&points[i * 3]);
        hit.mask = area >= 0 ? 1 << area : 0;
        // The polygon of a point covers the segment that starts there: with points at 0, 4 and 9 m
        // and the second one excluded, the hit lies at 4 m.
        if (area >= 0 && !(wanted & (1 << area))) {
            hit.position = p + math::Up * agent.baseOffset;
            hit.distance = walked;
            hit.hit = true;
            return true;
        }
        if (i + 1 == refs.size()) {
            hit.position = p + math::Up * agent.baseOffset;
            hit.distance = walked;
            return false;
        }
        Vector3 q = V(&points[(i + 1) * 3]);
        float segment = math::Distance(p, q);
        if (walked + segment >= maxDistance) {
            // With 4 m walked, a segment of 5 m and maxDistance 6, t is 0.4. A segment without
            // length would divide by zero.
            float t = segment > 0 ? (maxDistance - walked) / segment : 0;
            hit.position = p + (q - p) * t + math::Up * agent.baseOffset;
            hit.distance = maxDistance;
            return false;
        }
        walked += segment;
    }
    return false;
}

// ---------------------------------------------------------------- obstacles

void NavigationCore::AddObstacle(NavMeshObstacle& obstacle) {
    if (obstacle.entry) return;
    auto entry = std::make_unique<ObstacleEntry>();
    entry->obstacle = &obstacle;
    obstacle.entry = entry.get();
    obstacles.push_back(std::move(entry));
}

void NavigationCore::RemoveObstacle(NavMeshObstacle& obstacle) {
    ObstacleEntry* entry = obstacle.entry;
    if (!entry) return;
    ClearCarve(*entry);
    ClearStandIns(*entry);
    obstacle.entry = nullptr;
    obstacle.isCarved = false;
    obstacles.erase(std::remove_if(obstacles.begin(), obstacles.end(), [&](const auto& e) { return e.get() == entry; }),
                    obstacles.end());
}

void NavigationCore::ClearCarve(ObstacleEntry& entry) {
    // The cache just queues the removal; the hole closes when UpdateCarving rebuilds the tiles.
    if (entry.carved && runtime) runtime->Cache()->removeObstacle(entry.carveRef);
    entry.carved = false;
    entry.carveRef = 0;
    if (NavMeshObstacle* o = entry.obstacle.Get()) o->isCarved = false;
}

void NavigationCore::ClearStandIns(ObstacleEntry& entry) {
    if (crowd)
        for (int index : entry.standIns) crowd->removeAgent(index);
    entry.standIns.clear();
    entry.standInPositions.clear();
}

void NavigationCore::UpdateObstacle(ObstacleEntry& entry) {
    NavMeshObstacle& o = *entry.obstacle;
    const Transform& t = o.transform();
    Vector3 scale = glm::abs(t.lossyScale());
    Vector3 middle = t.TransformPoint(o.center);
    float yaw = YawOf(t);
    bool box = o.shape == NavMeshObstacleShape::Box;
    Vector3 half = box ? o.size * scale * 0.5f : Vector3(0);
    float capsuleRadius = o.radius * std::max(scale.x, scale.z);
    float shapeHeight = box ? half.y * 2 : o.height * scale.y;

    if (o.carving) {
        ClearStandIns(entry);
        if (entry.carved) {
            bool moved = math::Distance(middle, entry.carvedPosition) > std::max(0.01f, o.carvingMoveThreshold);
            bool turned = std::fabs(math::DeltaAngle(entry.carvedYaw * math::Rad2Deg, yaw * math::Rad2Deg)) > 5.0f;
            if (!moved && !turned) return;
            ClearCarve(entry);
        }
        // Grown by the agent radius: walkable space was eroded by it, the carve must be too.
        float grow = runtime->AgentRadius();
        dtObstacleRef ref = 0;
        dtStatus status;
        if (box) {
            Vector3 extents(half.x + grow, half.y, half.z + grow);
            status = runtime->Cache()->addBoxObstacle(&middle.x, &extents.x, yaw, &ref);
        } else {
            Vector3 bottom = middle - math::Up * (shapeHeight * 0.5f);
            status = runtime->Cache()->addObstacle(&bottom.x, capsuleRadius + grow, shapeHeight, &ref);
        }
        if (dtStatusFailed(status)) {
            if (status & DT_OUT_OF_MEMORY)
                Log::Warning("NavMeshObstacle on '" + o.gameObject().name +
                             "': too many carving obstacles at once; it does not carve");
            return;  // a full request queue retries next frame
        }
        entry.carved = true;
        entry.carveRef = ref;
        entry.carvedPosition = middle;
        entry.carvedYaw = yaw;
        o.isCarved = true;
        return;
    }

    ClearCarve(entry);
    // Circles standing in for the shape in the crowd's avoidance.
    std::vector<Vector3>& points = standInPoints;
    points.clear();
    float r;
    if (box) {
        bool alongX = half.x >= half.z;
        float longHalf = alongX ? half.x : half.z;
        float shortHalf = std::max(alongX ? half.z : half.x, 0.05f);
        // Each circle covers its piece of the box, corners included: circles
        // inscribed in the width left the ends' corners out, and people walked
        // into a car's front corner.
        int n = std::max(1, static_cast<int>(std::ceil(longHalf / shortHalf)));
        float piece = longHalf / static_cast<float>(n);
        r = std::sqrt(shortHalf * shortHalf + piece * piece);
        Quaternion q = glm::angleAxis(yaw, math::Up);
        for (int k = 0; k < n; ++k) {
            float along = -longHalf + piece * static_cast<float>(2 * k + 1);
            Vector3 offset = alongX ? Vector3(along, 0, 0) : Vector3(0, 0, along);
            points.push_back(middle + q * offset);
        }
    } else {
        r = std::max(capsuleRadius, 0.05f);
        points.push_back(middle);
    }
    for (Vector3& p : points) p.y -= shapeHeight * 0.5f;  // on the ground under the shape
    if (!crowd && !EnsureCrowd(kInitialCapacity, r)) return;
    bool rebuild = points.size() != entry.standIns.size() ||
                   (!entry.standIns.empty() && crowd->getAgent(entry.standIns[0])->params.radius != r);
    if (rebuild) {
        ClearStandIns(entry);
        int used = 0;
        for (auto& e : agents) used += e->crowdIndex >= 0;
        for (auto& other : obstacles) used += static_cast<int>(other->standIns.size());
        if (!EnsureCrowd(used + static_cast<int>(points.size()), r)) return;
        dtCrowdAgentParams p{};
        p.radius = r;
        p.height = std::max(0.1f, shapeHeight);
        p.maxAcceleration = 0;
        p.maxSpeed = 0;
        p.collisionQueryRange = r * 2;
        p.pathOptimizationRange = r;
        p.updateFlags = 0;
        p.queryFilterType = 0;
        for (const Vector3& point : points) {
            int index = crowd->addAgent(&point.x, &p);
            if (index >= 0) entry.standIns.push_back(index);
        }
        entry.standInPositions.clear();
        for (int index : entry.standIns) entry.standInPositions.push_back(V(crowd->getAgent(index)->npos));
        return;
    }
    for (size_t k = 0; k < entry.standIns.size(); ++k) {
        if (math::Distance(points[k], entry.standInPositions[k]) < 0.01f) continue;
        dtPolyRef ref = 0;
        Vector3 onMesh;
        if (!runtime->FindNearest(points[k], Vector3(r + 1, shapeHeight + 1, r + 1), Filter(NavMesh::AllAreas), ref,
                                  onMesh))
            continue;
        dtCrowdAgent* ag = crowd->getEditableAgent(entry.standIns[k]);
        ag->corridor.reset(ref, &onMesh.x);
        dtVcopy(ag->npos, &onMesh.x);
        ag->state = DT_CROWDAGENT_STATE_WALKING;
        entry.standInPositions[k] = onMesh;
    }
}

void NavigationCore::RestoreStandIns() {
    // The crowd's collision pass pushes stand-ins like agents; they do not move.
    for (auto& o : obstacles)
        for (size_t k = 0; k < o->standIns.size(); ++k) {
            dtCrowdAgent* ag = crowd->getEditableAgent(o->standIns[k]);
            dtVcopy(ag->npos, &o->standInPositions[k].x);
            dtVset(ag->vel, 0, 0, 0);
        }
}

// ---------------------------------------------------------------- frame

void NavigationCore::Update(float dt) {
    if (!runtime) return;
    for (size_t i = 0; i < obstacles.size(); ++i) {
        ObstacleEntry& o = *obstacles[i];
        if (o.obstacle) UpdateObstacle(o);
    }
    // Carves (and removals since the last frame) take effect before agents plan.
    runtime->UpdateCarving();
    for (size_t i = 0; i < agents.size(); ++i) {
        AgentEntry& e = *agents[i];
        if (!e.agent) continue;
        // Unplaced agents are tried again each frame, which picks up those whose mesh arrived late
        // or was rebuilt under them.
        if (e.crowdIndex < 0 && !TryPlace(e)) continue;
        SyncIn(e);
    }
    if (!crowd) return;
    // With dt at 0 the step is left out, yet SyncOut still shows moves and settings applied in
    // this frame.
    if (dt > 0) crowd->update(dt, nullptr);
    RestoreStandIns();
    for (size_t i = 0; i < agents.size(); ++i) {
        AgentEntry& e = *agents[i];
        // The index is tested again because SyncIn can take an agent out of the crowd.
        if (e.agent && e.crowdIndex >= 0) SyncOut(e, dt);
    }
}

}  // namespace engine::navdetail
