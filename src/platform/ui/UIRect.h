#pragma once
// An axis-aligned rectangle given by its smallest and largest corner. In
// canvas space min is the bottom-left (y up); in screen space it is the
// top-left (y down): in both, min holds the smaller coordinates.
#include <algorithm>

#include "platform/engine/Math.h"

namespace engine {

struct UIRect {
    Vector2 min{0, 0};
    Vector2 max{0, 0};

    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    Vector2 size() const { return max - min; }
    Vector2 center() const { return (min + max) * 0.5f; }
    bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool Overlaps(const UIRect& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    UIRect Intersect(const UIRect& o) const {
        UIRect r{glm::max(min, o.min), glm::max(glm::max(min, o.min), glm::min(max, o.max))};
        return r;
    }
    bool operator==(const UIRect&) const = default;
};

}  // namespace engine
