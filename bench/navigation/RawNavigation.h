#pragma once
// The raw Recast/Detour baseline: what a program written straight against the
// libraries does for the same jobs, with the same settings and the same
// pluggable parts (layer compressor, scratch allocator), so the difference
// measured is our layer's own cost.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourTileCache.h>

#include <vector>

#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/detail/AreaFlagsProcess.h"
#include "platform/navigation/detail/RunLengthCompressor.h"
#include "platform/navigation/detail/ScratchAllocator.h"

namespace rawnav {

struct Soup {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> voxelAreas;  // already mapped to Recast area ids
    float bmin[3], bmax[3];
};

struct RawMesh {
    RawMesh() = default;
    ~RawMesh();
    RawMesh(const RawMesh&) = delete;
    RawMesh& operator=(const RawMesh&) = delete;
    dtNavMesh* mesh = nullptr;
    dtTileCache* cache = nullptr;
    engine::navdetail::RunLengthCompressor compressor;
    engine::navdetail::ScratchAllocator allocator;
    engine::navdetail::AreaFlagsProcess process;
};

// Voxelises the soup tile by tile into tile-cache layers and builds the mesh.
bool Bake(const Soup& soup, const engine::NavMeshBuildSettings& settings, RawMesh& out);

}  // namespace rawnav
