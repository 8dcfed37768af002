#pragma once
// A half-line in world space: origin and a unit direction. Cameras make them
// from screen points; physics casts them.
#include "platform/engine/Math.h"

namespace engine {

struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};

    Ray() = default;
    // The direction is normalised; a zero direction becomes +Z (forward).
    Ray(const Vector3& from, const Vector3& towards) : origin(from), direction(math::Normalize(towards)) {
        if (math::SqrLength(direction) < 0.5f) direction = math::Forward;
    }
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
