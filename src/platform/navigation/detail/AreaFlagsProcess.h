#pragma once
// Internal: turns the voxel area ids of a freshly built tile back into our
// area indices and sets each polygon's flags to its area bit, so a query
// filter's include flags are exactly an area mask.
#include <DetourTileCache.h>

namespace engine::navdetail {

class AreaFlagsProcess : public dtTileCacheMeshProcess {
public:
    void process(struct dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override;
};

}  // namespace engine::navdetail
