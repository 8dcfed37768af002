#pragma once
// Which way a vehicle travels along a lane chain: towards the next nodes, or
// back towards the previous ones (only on two-way chains).
namespace engine {

enum class LaneDirection : int { Next = 0, Previous = 1 };

inline LaneDirection Reverse(LaneDirection d) {
    return d == LaneDirection::Next ? LaneDirection::Previous : LaneDirection::Next;
}

}  // namespace engine
