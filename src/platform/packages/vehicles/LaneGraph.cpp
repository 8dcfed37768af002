#include "platform/packages/vehicles/LaneGraph.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/packages/vehicles/LaneNode.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

LaneGraph::LaneGraph(World& world) : owner(world) {
    // Nodes are found by queries only: their layer touches nothing.
    PhysicsWorld& physics = world.System<PhysicsWorld>();
    for (int layer = 0; layer < 32; ++layer) physics.IgnoreLayerCollision(LaneNode::Layer, layer, true);
}

LaneGraph* LaneGraph::Of(const World& world) { return world.FindSystem<LaneGraph>(); }

void LaneGraph::Add(LaneNode& node) {
    if (positions.count(&node)) return;
    nodes.push_back(&node);
    positions[&node] = node.transform().position();
    dirty = true;
}

void LaneGraph::Remove(LaneNode& node) {
    if (!positions.erase(&node)) return;
    std::erase(nodes, &node);
    dirty = true;
}

void LaneGraph::Refresh() {
    for (LaneNode* node : nodes) positions[node] = node->transform().position();
    dirty = true;
}

void LaneGraph::Rebuild() const {
    cells.clear();
    minX = minZ = std::numeric_limits<int>::max();
    maxX = maxZ = std::numeric_limits<int>::min();
    for (LaneNode* node : nodes) {
        const Vector3& p = positions.at(node);
        int x = CellOf(p.x), z = CellOf(p.z);
        cells[Key(x, z)].nodes.push_back(node);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minZ = std::min(minZ, z);
        maxZ = std::max(maxZ, z);
    }
    dirty = false;
}

// Visits the cells in square rings around the point's cell, nearest ring
// first, until the ring lies farther than the best distance `visit` reports.
template <class Visit>
void LaneGraph::VisitRings(const Vector3& position, float maxDistance, Visit& visit) const {
    if (dirty) Rebuild();
    if (nodes.empty()) return;
    const int cx = CellOf(position.x), cz = CellOf(position.z);
    const int farthest = std::max({std::abs(cx - minX), std::abs(cx - maxX), std::abs(cz - minZ), std::abs(cz - maxZ)});
    for (int ring = 0; ring <= farthest; ++ring) {
        // Every point of ring r is at least (r - 1) cells away on the ground.
        const float ringDistance = std::max(0, ring - 1) * CellSize;
        float best = visit.Best();
        if (ringDistance > std::min(best, maxDistance)) return;
        auto cell = [&](int x, int z) {
            auto it = cells.find(Key(x, z));
            if (it == cells.end()) return;
            for (LaneNode* node : it->second.nodes) visit(node, positions.at(node));
        };
        if (ring == 0) {
            cell(cx, cz);
            continue;
        }
        for (int x = cx - ring; x <= cx + ring; ++x) {
            cell(x, cz - ring);
            cell(x, cz + ring);
        }
        for (int z = cz - ring + 1; z <= cz + ring - 1; ++z) {
            cell(cx - ring, z);
            cell(cx + ring, z);
        }
    }
}

namespace {
struct NearestVisit {
    Vector3 from;
    float limit;
    std::function<bool(const LaneNode&)> accept;
    LaneNode* found = nullptr;
    float bestSq = std::numeric_limits<float>::infinity();
    uint64_t bestId = 0;
    float Best() const { return found ? std::sqrt(bestSq) : std::numeric_limits<float>::infinity(); }
    void operator()(LaneNode* node, const Vector3& p) {
        float d = math::SqrLength(p - from);
        if (d > limit * limit) return;
        if (accept && !accept(*node)) return;
        // Ties go to the older node, so the answer does not depend on cell order.
        uint64_t id = node->InstanceId();
        if (d < bestSq || (d == bestSq && id < bestId)) {
            bestSq = d;
            bestId = id;
            found = node;
        }
    }
};
}  // namespace

LaneNode* LaneGraph::Nearest(const Vector3& position, float maxDistance) const {
    NearestVisit visit{position, maxDistance, nullptr};
    VisitRings(position, maxDistance, visit);
    return visit.found;
}

LaneNode* LaneGraph::Nearest(const Vector3& position, LaneDirection direction, float maxDistance) const {
    NearestVisit visit{position, maxDistance, [direction](const LaneNode& n) { return MayTravel(n, direction); }};
    VisitRings(position, maxDistance, visit);
    return visit.found;
}

std::vector<LaneNode*> LaneGraph::Within(const Vector3& position, float radius) const {
    struct Collect {
        Vector3 from;
        float radius;
        std::vector<std::pair<float, LaneNode*>> found;
        float Best() const { return radius; }
        void operator()(LaneNode* node, const Vector3& p) {
            float d = math::SqrLength(p - from);
            if (d <= radius * radius) found.emplace_back(d, node);
        }
    } visit{position, radius, {}};
    VisitRings(position, radius, visit);
    std::sort(visit.found.begin(), visit.found.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second->InstanceId() < b.second->InstanceId();
    });
    std::vector<LaneNode*> out;
    out.reserve(visit.found.size());
    for (auto& [d, node] : visit.found) out.push_back(node);
    return out;
}

bool LaneGraph::MayTravel(const LaneNode& node, LaneDirection direction) {
    if (direction == LaneDirection::Next) return true;
    return node.IsTwoWay();
}

namespace {
// Entering a linked chain at its end node `entry`: away from the junction.
bool EntryDirection(const LaneNode& entry, LaneDirection& direction) {
    if (entry.IsChainStart() && entry.nextNode) {
        direction = LaneDirection::Next;
        return true;
    }
    if (entry.IsChainEnd() && entry.previousNode && entry.IsTwoWay()) {
        direction = LaneDirection::Previous;
        return true;
    }
    return false;
}
}  // namespace

std::vector<LaneStep> LaneGraph::Choices(const LaneNode& node, LaneDirection direction) const {
    std::vector<LaneStep> out;
    Choices(node, direction, out);
    return out;
}

void LaneGraph::Choices(const LaneNode& node, LaneDirection direction, std::vector<LaneStep>& out) const {
    out.clear();
    if (!MayTravel(node, direction)) return;
    LaneNode* along = direction == LaneDirection::Next ? node.nextNode.Get() : node.previousNode.Get();
    if (along) {
        out.push_back(LaneStep{along, direction});
        return;
    }
    for (const Ref<LaneNode>& link : node.links) {
        LaneNode* entry = link.Get();
        if (!entry) continue;
        if (entry == &node) {
            // Turn-around at a dead end: back along the same chain.
            LaneDirection back = Reverse(direction);
            if (MayTravel(node, back) && (back == LaneDirection::Next ? node.nextNode : node.previousNode))
                out.push_back(LaneStep{entry, back});
            continue;
        }
        LaneDirection way;
        if (EntryDirection(*entry, way)) out.push_back(LaneStep{entry, way});
    }
}

}  // namespace engine
