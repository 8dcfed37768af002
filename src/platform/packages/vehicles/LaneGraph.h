#pragma once
// The world's index of lane nodes, kept up to date as nodes are enabled and
// disabled (so it is complete once a scene has loaded). It answers, without
// scene searches:
//   - Nearest: the closest node to a point, optionally within a distance and
//     only those a vehicle may travel in a given way;
//   - Choices: where a vehicle on a node, travelling one way, may go next:
//     the neighbour along the chain, or at a chain's end every linked chain
//     it may enter (one-way chains only at their start; a link back to the
//     node itself is a turn-around at a dead end).
// Node positions are read when a node is enabled; call Refresh after moving
// nodes at run time.
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WorldSystem.h"
#include "platform/packages/vehicles/LaneDirection.h"

namespace engine {

class World;
class LaneNode;

struct LaneStep {
    LaneNode* node = nullptr;
    LaneDirection direction = LaneDirection::Next;
    bool operator==(const LaneStep&) const = default;
};

class LaneGraph : public WorldSystem {
public:
    explicit LaneGraph(World& world);

    // The graph of `world`, or null when no lane node was ever enabled there.
    static LaneGraph* Of(const World& world);

    void Add(LaneNode& node);
    void Remove(LaneNode& node);
    // Re-reads every node's position.
    void Refresh();
    size_t Count() const { return nodes.size(); }
    const std::vector<LaneNode*>& Nodes() const { return nodes; }

    static constexpr float Unlimited = std::numeric_limits<float>::infinity();
    // Null when no node lies within maxDistance.
    LaneNode* Nearest(const Vector3& position, float maxDistance = Unlimited) const;
    // The nearest node from which a vehicle may travel `direction`
    // (Previous only on two-way nodes that have a previous node or links).
    LaneNode* Nearest(const Vector3& position, LaneDirection direction, float maxDistance = Unlimited) const;
    // Every node within `radius`, nearest first.
    std::vector<LaneNode*> Within(const Vector3& position, float radius) const;

    // Where a vehicle at `node` travelling `direction` may go next, in link
    // order; empty where the lane stops (a fault the layout check catches).
    std::vector<LaneStep> Choices(const LaneNode& node, LaneDirection direction) const;
    // The same into a buffer the caller keeps (cleared first), for choosing at every node a car passes.
    void Choices(const LaneNode& node, LaneDirection direction, std::vector<LaneStep>& out) const;
    // Whether a vehicle may travel `direction` away from `node`.
    static bool MayTravel(const LaneNode& node, LaneDirection direction);

private:
    struct Cell {
        std::vector<LaneNode*> nodes;
    };
    static constexpr float CellSize = 32;
    static int64_t Key(int x, int z) { return (static_cast<int64_t>(x) << 32) ^ static_cast<uint32_t>(z); }
    int CellOf(float v) const { return static_cast<int>(std::floor(v / CellSize)); }
    void Rebuild() const;
    template <class Visit> void VisitRings(const Vector3& position, float maxDistance, Visit& visit) const;

    World& owner;
    std::vector<LaneNode*> nodes;
    std::unordered_map<const LaneNode*, Vector3> positions;
    mutable std::unordered_map<int64_t, Cell> cells;
    mutable bool dirty = false;
    mutable int minX = 0, maxX = -1, minZ = 0, maxZ = -1;
};

}  // namespace engine
