#pragma once
// The shading parameters of a MeshRenderer material name, as the scene
// shaders read them: x unlit (0/1), y specular strength, z the surface
// pattern drawn by world position (0 none, 1 facade with window rows and a
// shop-front band, 2 warehouse cladding, 3 asphalt, 4 grass, 5 paving).
#include <string>

#include "platform/engine/Math.h"

namespace render {

// `known` is false for a name that is none of the materials (drawn as Default).
inline engine::Vector4 MaterialParams(const std::string& material, bool& known) {
    known = true;
    if (material.empty() || material == "Default") return {0, 0, 0, 0};
    if (material == "Unlit") return {1, 0, 0, 0};
    if (material == "Metal") return {0, 0.6f, 0, 0};
    if (material == "Facade") return {0, 0, 1, 0};
    if (material == "Warehouse") return {0, 0.15f, 2, 0};
    if (material == "Asphalt") return {0, 0, 3, 0};
    if (material == "Grass") return {0, 0, 4, 0};
    if (material == "Paving") return {0, 0, 5, 0};
    known = false;
    return {0, 0, 0, 0};
}

}  // namespace render
