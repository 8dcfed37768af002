#pragma once
// The shape a collider asks for, in its object's frame before scale. The
// physics layer builds the simulated shape from it and checks its values.
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

struct ColliderShape {
    enum class Kind : int { Box, Sphere, Capsule, ConvexMesh };
    Kind kind = Kind::Box;
    Vector3 size{1, 1, 1};  // box: full edge lengths
    float radius = 0.5f;    // sphere, capsule
    float height = 2;       // capsule: end to end, caps included
    int direction = 1;      // capsule: axis 0 = X, 1 = Y, 2 = Z
    const std::vector<Vector3>* vertices = nullptr;  // convex mesh: points the hull wraps
    bool convex = true;                              // convex mesh: false was asked for (unsupported)
};

}  // namespace engine
