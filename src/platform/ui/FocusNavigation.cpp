#include "platform/ui/FocusNavigation.h"

#include <cmath>

namespace engine {

namespace {
// A pixel off the line counts as two along it: a control a little aside
// beats one far ahead, one diagonally away loses to one straight ahead.
constexpr float kAcrossWeight = 2;
}  // namespace

int FocusNavigation::FindInDirection(const UIRect& from, Vector2 direction, const std::vector<UIRect>& candidates) {
    float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    if (!(length > 0)) return -1;
    Vector2 dir = direction / length;
    // From the middle of the edge facing the move, so a wide control's own
    // half does not count as distance.
    Vector2 edge = from.center() + Vector2(dir.x * from.width() * 0.5f, dir.y * from.height() * 0.5f);
    int best = -1;
    float bestCost = 0;
    for (size_t i = 0; i < candidates.size(); ++i) {
        Vector2 offset = candidates[i].center() - edge;
        float along = offset.x * dir.x + offset.y * dir.y;
        if (along <= 0) continue;
        float across = std::fabs(offset.x * dir.y - offset.y * dir.x);
        float cost = along + kAcrossWeight * across;
        if (best < 0 || cost < bestCost) {
            best = static_cast<int>(i);
            bestCost = cost;
        }
    }
    return best;
}

}  // namespace engine
