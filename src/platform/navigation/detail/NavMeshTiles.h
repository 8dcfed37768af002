#pragma once
// Internal (includes Detour): the product of a bake and the content of a
// cache file — the tile-cache and nav-mesh parameters and every compressed
// heightfield layer. A NavMeshRuntime is built from it.
#include <memory>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourTileCache.h>

namespace engine::navdetail {

// Recast and the tile cache reserve area 0 for "no mesh"; our area index i is
// stored as i + 1 in the voxels and back as i on the polygons.
inline constexpr unsigned char ToVoxelArea(int area) { return static_cast<unsigned char>(area + 1); }

struct NavMeshTiles {
    dtTileCacheParams cacheParams{};
    dtNavMeshParams meshParams{};
    std::vector<std::vector<unsigned char>> layers;  // header + compressed body each
};

}  // namespace engine::navdetail
