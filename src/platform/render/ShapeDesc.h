#pragma once
// A drawable primitive as the renderer needs it, whoever describes it (a
// MeshRenderer, or a collider of an object without one): the shape, its
// dimensions in the object's local space, and the axis of capsules and
// cylinders (0 X, 1 Y, 2 Z).
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/graphics/MeshData.h"
#include "platform/graphics/MeshRenderer.h"

namespace render {

struct ShapeDesc {
    engine::MeshShape shape = engine::MeshShape::Box;
    engine::Vector3 size{1, 1, 1};
    float radius = 0.5f;
    float height = 2;
    engine::Vector3 center{0, 0, 0};
    int axis = 1;
    const std::vector<engine::Vector3>* points = nullptr;  // Convex only; must outlive the call
    std::shared_ptr<const engine::MeshData> mesh;           // Mesh only
};

}  // namespace render
