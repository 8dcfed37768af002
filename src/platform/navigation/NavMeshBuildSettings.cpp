/*
 * Checks bake settings one by one and returns the first problem as text, or an empty string when
 * all pass.
 */
#include "platform/navigation/NavMeshBuildSettings.h"

namespace engine {

std::string NavMeshBuildSettings::Problem() const {
    // The negated form also rejects NaN, for which every comparison is false.
    if (!(cellSize >= 0.05f)) return "cell size must be at least 0.05 m";
    if (!(cellHeight >= 0.02f)) return "cell height must be at least 0.02 m";
    if (!(agentRadius >= 0)) return "agent radius must not be negative";
    // With cells 0.2 m high, the agent must be about 0.6 m or taller.
    if (!(agentHeight >= cellHeight * 3)) return "agent height must be at least three cell heights";
    if (!(agentClimb >= 0)) return "agent climb must not be negative";
    if (!(agentSlope >= 0 && agentSlope < 90)) return "agent slope must lie in [0, 90) degrees";
    if (tileSize < 16 || tileSize > 255) return "tile size must lie in 16..255 cells";
    return {};
}

}  // namespace engine
