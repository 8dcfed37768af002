#include "population/TrafficPlacement.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/packages/vehicles/LaneNode.h"
#include "platform/packages/vehicles/TrafficDriver.h"

namespace game {

using namespace engine;

namespace {
// Facing from `from` towards `to` on the ground plane; `fallback` when they meet.
Quaternion Facing(const Vector3& from, const Vector3& to, const Quaternion& fallback) {
    Vector3 d = to - from;
    d.y = 0;
    if (math::SqrLength(d) < 1e-6f) return fallback;
    return math::LookRotation(math::Normalize(d));
}
}  // namespace

TrafficPlacement TrafficPlacement::For(LaneNode& node, Random& random) {
    TrafficPlacement p;
    p.current = &node;
    const Vector3 at = node.transform().position();
    const LaneNode* ahead = node.nextNode.Get();
    const LaneNode* behind = node.previousNode.Get();
    // The chain's own heading at this node, from whichever neighbours exist.
    Quaternion along = math::Identity();
    if (ahead) along = Facing(at, ahead->transform().position(), along);
    else if (behind) along = Facing(behind->transform().position(), at, along);
    const Quaternion back = along * math::AngleAxis(180, math::Up);
    if (node.IsTwoWay()) {
        p.randomWay = random.Range(1, 3);
        p.sideways = node.widthDistance;
        if (p.randomWay == 1) {
            p.direction = LaneDirection::Previous;
            p.next = node.previousNode;
            p.rotation = behind ? Facing(at, behind->transform().position(), back) : back;
        } else {
            p.direction = LaneDirection::Next;
            p.next = node.nextNode;
            p.rotation = along;
        }
    } else {
        p.direction = LaneDirection::Next;
        p.next = node.nextNode;
        p.rotation = along;
        // One of the carriageway's two halves, in the middle of its lane.
        p.sideways = (random.Range(0, 2) == 0 ? -0.5f : 0.5f) * node.widthDistance;
    }
    return p;
}

void TrafficPlacement::ApplyTo(GameObject& vehicle) const {
    Transform& t = vehicle.transform();
    t.SetRotation(rotation);
    t.SetPosition(t.position() + t.right() * sideways);
    TrafficDriver* driver = vehicle.GetComponent<TrafficDriver>();
    if (!driver) return;
    // The package's travel sides: 2 runs towards the next nodes, 3 back towards the previous ones.
    bool back = direction == LaneDirection::Previous;
    driver->travelSide = back ? 3 : 2;
    driver->routeStatus = back ? "PreviousPoint" : "NextPoint";
    driver->currentNode = current;
    driver->nextNode = next;
}

}  // namespace game
