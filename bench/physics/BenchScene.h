#pragma once
// The scenes the physics benchmarks build twice, once through our layer and
// once on raw Bullet, so both do the same work.
#include <cmath>
#include <random>
#include <vector>

#include "platform/engine/Math.h"

namespace physicsbench {

using engine::Vector3;

struct Shape {
    enum class Kind { Box, Capsule } kind = Kind::Box;
    Vector3 size{1, 1, 1};  // box: edge lengths
    float radius = 0.3f, height = 1.8f;  // capsule: upright, caps included
    Vector3 position{0, 0, 0};
    bool dynamic = false;
};

constexpr float kStep = 0.02f;
constexpr float kArena = 20;  // half width of the walled floor

// A walled floor with 20 capsules (people) and 8 boxes (crates) on it.
inline std::vector<Shape> StepScene() {
    std::vector<Shape> shapes;
    shapes.push_back({Shape::Kind::Box, {2 * kArena, 1, 2 * kArena}, 0, 0, {0, -0.5f, 0}, false});
    for (int side = 0; side < 4; ++side) {
        float a = side < 2 ? (side == 0 ? kArena : -kArena) : 0, b = side >= 2 ? (side == 2 ? kArena : -kArena) : 0;
        Vector3 size = side < 2 ? Vector3(1, 12, 2 * kArena) : Vector3(2 * kArena, 12, 1);
        shapes.push_back({Shape::Kind::Box, size, 0, 0, {a, 6, b}, false});
    }
    for (int i = 0; i < 20; ++i) {
        float x = -9 + 2.0f * static_cast<float>(i % 10), z = i < 10 ? -3.0f : 3.0f;
        shapes.push_back({Shape::Kind::Capsule, {}, 0.3f, 1.8f, {x, 0.95f, z}, true});
    }
    for (int i = 0; i < 8; ++i) {
        float x = -7 + 2.0f * static_cast<float>(i), y = 0.5f + 0.01f * static_cast<float>(i);
        shapes.push_back({Shape::Kind::Box, {1, 1, 1}, 0, 0, {x, y, 0}, true});
    }
    return shapes;
}

// The step scene inside a block of 200 buildings, as the queries see a city.
inline std::vector<Shape> QueryScene() {
    std::vector<Shape> shapes = StepScene();
    for (int i = 0; i < 200; ++i) {
        float x = -140 + 20.0f * static_cast<float>(i % 15), z = -140 + 20.0f * static_cast<float>(i / 15);
        if (std::fabs(x) < kArena + 5 && std::fabs(z) < kArena + 5) z += 300;  // keep the arena clear
        float h = 6 + static_cast<float>(i % 7) * 3;
        shapes.push_back({Shape::Kind::Box, {12, h, 12}, 0, 0, {x, h / 2, z}, false});
    }
    return shapes;
}

// A floor with `count` 1 m boxes resting on it, 2 m apart (each touches
// only the floor), as crates and props lie about a street.
inline std::vector<Shape> RestingScene(int count) {
    std::vector<Shape> shapes;
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    float half = static_cast<float>(side);
    shapes.push_back({Shape::Kind::Box, {4 * half + 4, 1, 4 * half + 4}, 0, 0, {0, -0.5f, 0}, false});
    for (int i = 0; i < count; ++i) {
        float x = 2.0f * static_cast<float>(i % side) - half, z = 2.0f * static_cast<float>(i / side) - half;
        shapes.push_back({Shape::Kind::Box, {1, 1, 1}, 0, 0, {x, 0.5f, z}, true});
    }
    return shapes;
}

// `count` static 2 m boxes on a 10 m grid, as the props and walls of a city.
inline std::vector<Shape> StaticScene(int count) {
    std::vector<Shape> shapes;
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    for (int i = 0; i < count; ++i) {
        float x = 10.0f * static_cast<float>(i % side - side / 2), z = 10.0f * static_cast<float>(i / side - side / 2);
        shapes.push_back({Shape::Kind::Box, {2, 2, 2}, 0, 0, {x, 1, z}, false});
    }
    return shapes;
}

// The stirring push on body `i` at step `step`: keeps the bodies awake and
// sliding about the floor without throwing them over the walls.
inline Vector3 Stir(int i, int step) {
    float t = 0.05f * static_cast<float>(step) + static_cast<float>(i);
    return Vector3(std::sin(t), 0, std::cos(t)) * 8.0f;
}

struct RaySpec {
    Vector3 origin, direction;
};

// Shots from chest height in every direction, slightly down, as firearms cast.
inline std::vector<RaySpec> Rays(int count) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> spread(-kArena + 2, kArena - 2), angle(0, 6.2831853f), tilt(-0.2f, 0.05f);
    std::vector<RaySpec> rays;
    for (int i = 0; i < count; ++i) {
        float a = angle(random);
        rays.push_back({{spread(random), 1.5f, spread(random)}, engine::math::Normalize({std::sin(a), tilt(random),
                                                                                         std::cos(a)})});
    }
    return rays;
}

// Blast centres on the floor, as grenades explode.
inline std::vector<Vector3> BlastCentres(int count) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> spread(-kArena, kArena);
    std::vector<Vector3> centres;
    for (int i = 0; i < count; ++i) centres.push_back({spread(random), 1, spread(random)});
    return centres;
}

constexpr float kRayLength = 300;
constexpr float kBlastRadius = 5;

}  // namespace physicsbench
