#pragma once
// A path found on the nav mesh: its corners from start to end, and whether it
// reaches the requested target (complete), stops at the nearest reachable
// point (partial) or could not be found (invalid, no corners).
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

enum class NavMeshPathStatus : int { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

class NavMeshPath {
public:
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
    // Length along the corners in metres.
    float Length() const {
        float length = 0;
        for (size_t i = 1; i < corners.size(); ++i) length += math::Distance(corners[i - 1], corners[i]);
        return length;
    }
};

}  // namespace engine
