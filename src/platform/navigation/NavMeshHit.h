#pragma once
// Result of a nav mesh query (sampling, ray casts along the surface, path
// sampling). `mask` is the area mask (1 << area index) of the polygon where the
// query ended; 0 when nothing was found.
#include "platform/engine/Math.h"

namespace engine {

struct NavMeshHit {
    Vector3 position{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0;
    int mask = 0;
    bool hit = false;
};

}  // namespace engine
