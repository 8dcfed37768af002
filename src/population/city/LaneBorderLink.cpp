#include "population/city/LaneBorderLink.h"

#include <algorithm>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/packages/vehicles/LaneNode.h"

namespace game {

using engine::LaneNode;

LaneNode* LaneBorderLink::EndNode() {
    if (!node) node = GetComponent<LaneNode>();
    return node.Get();
}

void LaneBorderLink::OnEnable() {
    LaneNode* end = EndNode();
    if (!end || border.empty()) {
        engine::Log::Error("LaneBorderLink on '" + gameObject().Path() + "': " +
                           (end ? "no border name" : "no lane node to join"));
        return;
    }
    // The nearest free end of the same border in another area.
    LaneBorderLink* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (LaneBorderLink* other : world().EnabledInstances<LaneBorderLink>()) {
        if (other == this || other->partner || other->border != border) continue;
        LaneNode* otherEnd = other->EndNode();
        if (!otherEnd || otherEnd == end || other->gameObject().scene() == gameObject().scene()) continue;
        const float d = engine::math::Distance(otherEnd->transform().position(), end->transform().position());
        if (d < bestDistance) {
            bestDistance = d;
            best = other;
        }
    }
    if (best) {
        Attach(*best);
        best->Attach(*this);
    }
}

void LaneBorderLink::OnDisable() {
    LaneBorderLink* other = partner.Get();
    LaneNode* end = EndNode();
    if (other) other->Detach(end);
    Detach(other ? other->EndNode() : nullptr);
}

void LaneBorderLink::Attach(LaneBorderLink& other) {
    LaneNode* end = EndNode();
    partner = &other;
    auto& links = end->links;
    const size_t before = links.size();
    links.erase(std::remove_if(links.begin(), links.end(), [&](const engine::Ref<LaneNode>& l) { return l == end; }),
                links.end());
    heldTurnAround = links.size() != before;
    links.emplace_back(other.EndNode());
}

void LaneBorderLink::Detach(const LaneNode* other) {
    partner.Reset();
    LaneNode* end = EndNode();
    if (!end) return;
    auto& links = end->links;
    // A link that reads empty went with its area.
    links.erase(std::remove_if(links.begin(), links.end(),
                               [&](const engine::Ref<LaneNode>& l) { return !l || l == other; }),
                links.end());
    if (heldTurnAround) links.emplace_back(end);
    heldTurnAround = false;
}

}  // namespace game
