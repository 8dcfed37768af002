#pragma once
// Where a press of an arrow key (or the d-pad) sends the focus: to the
// candidate whose centre lies ahead of the focused control's edge in that
// direction at the lowest cost, the distance along the direction plus twice
// the distance across it. So a near control slightly off the line beats a far
// one straight ahead, a far one straight ahead beats a near diagonal one, and
// one beside or behind the edge is never taken. Screen pixels, y down.
#include <vector>

#include "platform/engine/Math.h"
#include "platform/ui/UIRect.h"

namespace engine {

struct FocusNavigation {
    // Index into `candidates` of the one to focus, or -1 when nothing lies
    // that way. `direction` need not be unit length; a zero one finds nothing.
    static int FindInDirection(const UIRect& from, Vector2 direction, const std::vector<UIRect>& candidates);
};

}  // namespace engine
