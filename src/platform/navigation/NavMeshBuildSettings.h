#pragma once
// What a nav mesh bake needs to know about the agents that will walk it and
// the resolution of the voxel grid. Lengths in metres, slope in degrees.
// tileSize is in cells (the mesh is always tiled so obstacles can carve it);
// it must lie in 16..255.
#include <string>

namespace engine {

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    float agentSlope = 45.0f;
    float cellSize = 0.3f;
    float cellHeight = 0.2f;
    int tileSize = 64;

    // Empty when the values can be baked, otherwise what is wrong.
    std::string Problem() const;
};

}  // namespace engine
