#pragma once
// Internal: Recast voxelisation of source geometry into compressed tile-cache
// layers, tile by tile on the calling thread. Voxel area rules: a surface
// steeper than the agent slope or of area "Not Walkable" is no mesh; where two
// surfaces meet within the climb height the higher area index wins, except
// that "Not Walkable" always wins, so a not-walkable slab cuts out what lies
// under it. Walkable space is eroded by the agent radius.
#include <string>

#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/detail/NavMeshTiles.h"

namespace engine::navdetail {

class NavMeshBaker {
public:
    // False with `error` set when the settings or geometry cannot be baked.
    static bool Bake(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings, NavMeshTiles& out,
                     std::string& error);
    // Hash of everything a bake depends on besides the geometry.
    static uint64_t SettingsHash(const NavMeshBuildSettings& settings);
};

}  // namespace engine::navdetail
