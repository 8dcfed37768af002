#pragma once
// Where and which way a traffic vehicle starts on a lane node: a two-way node
// draws a side (1: towards the previous nodes, 2: towards the next ones) and
// puts the car in the lane on its right, `widthDistance` from the centre
// line; a one-way node sends it towards the next nodes, in the middle of the
// left or the right half of the carriageway (`widthDistance` / 2 off the
// node's line).
//
// Decision: the car always drives the way it faces, in the lane on its right,
// so traffic never starts against the flow of its lane.
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"
#include "platform/engine/Ref.h"
#include "platform/packages/vehicles/LaneDirection.h"

namespace engine {
class GameObject;
class LaneNode;
}  // namespace engine

namespace game {

struct TrafficPlacement {
    int randomWay = 0;  // 1 or 2 on a two-way node; 0 on a one-way node
    engine::LaneDirection direction = engine::LaneDirection::Next;
    engine::Ref<engine::LaneNode> current;
    engine::Ref<engine::LaneNode> next;   // the node driven to first; empty at a chain's end
    engine::Quaternion rotation{1, 0, 0, 0};  // facing along the lane
    float sideways = 0;                   // metres along the vehicle's own right, from the node's line

    static TrafficPlacement For(engine::LaneNode& node, engine::Random& random);
    // Turns the vehicle, shifts it into its lane and hands its first route to its driver.
    void ApplyTo(engine::GameObject& vehicle) const;
};

}  // namespace game
