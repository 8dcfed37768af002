/*
 * Turns a triangle soup into a tiled navigation mesh by calling Recast and Detour directly. Bake
 * derives voxel sizes from the settings, sets up a tile cache and an empty mesh over the same
 * grid, then takes the tiles one at a time. The triangles near a tile are rasterized, filtered,
 * eroded and split into layers, and each layer goes compressed into the cache, from which its mesh
 * tile is built. The results and the helpers the cache points to live together in RawMesh, which
 * releases them.
 */
#include "RawNavigation.h"

#include <DetourCommon.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace rawnav {

// The cache refers to the allocator, compressor and process members, which outlive this body
// because members are destroyed after it. Both free functions accept null, so a RawMesh whose bake
// stopped early can be destroyed too.
RawMesh::~RawMesh() {
    dtFreeTileCache(cache);
    dtFreeNavMesh(mesh);
}

// The output must be a fresh RawMesh, since its pointers are overwritten without being freed.
// False means the cache or the mesh rejected its parameters; whatever was allocated by then stays
// with the output.
bool Bake(const Soup& soup, const engine::NavMeshBuildSettings& s, RawMesh& out) {
    rcContext ctx(false);
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    // Height and radius round up and climb rounds down, so the voxel agent is never smaller or
    // more agile than asked. A radius of 0.5 m on 0.3 m cells becomes 2 cells, or 0.6 m.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.tileSize = s.tileSize;
    // The margin lets erosion and the filters see past the tile's edge; without it neighbouring
    // tiles would not meet. A radius of 2 cells gives a border of 5, so a 64-cell tile would be
    // voxelized on a 74-cell grid.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.height = cfg.tileSize + cfg.borderSize * 2;
    rcVcopy(cfg.bmin, soup.bmin);
    rcVcopy(cfg.bmax, soup.bmax);
    cfg.bmax[1] += s.agentHeight;
    int gw = 0, gh = 0;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &gw, &gh);
    // Division rounds up so that a partly filled last tile is kept: 1,333 cells in tiles of 64
    // give 21.
    const int tw = (gw + cfg.tileSize - 1) / cfg.tileSize, th = (gh + cfg.tileSize - 1) / cfg.tileSize;
    const float tcs = cfg.tileSize * cfg.cs, border = cfg.borderSize * cfg.cs;
    const int ntris = static_cast<int>(soup.voxelAreas.size());

    dtTileCacheParams tcparams{};
    rcVcopy(tcparams.orig, cfg.bmin);
    tcparams.cs = cfg.cs;
    tcparams.ch = cfg.ch;
    tcparams.width = tcparams.height = cfg.tileSize;
    tcparams.walkableHeight = s.agentHeight;
    tcparams.walkableRadius = s.agentRadius;
    tcparams.walkableClimb = s.agentClimb;
    tcparams.maxSimplificationError = cfg.maxSimplificationError;
    // The budget allows four layers, such as floors above one another, on average per grid
    // position.
    tcparams.maxTiles = tw * th * 4;
    tcparams.maxObstacles = 512;
    out.cache = dtAllocTileCache();
    // The cache stores these three addresses, so the RawMesh must stay where it is.
    if (dtStatusFailed(out.cache->init(&tcparams, &out.allocator, &out.compressor, &out.process))) return false;
    dtNavMeshParams params{};
    rcVcopy(params.orig, cfg.bmin);
    params.tileWidth = params.tileHeight = tcs;
    // Tile and polygon numbers share 22 bits of a 32-bit reference, leaving 10 for the salt Detour
    // demands. A budget of 1,764 tiles needs 11 bits: 2,048 tiles with 2,048 polygons each.
    int tileBits = 0;
    while ((1 << tileBits) < tcparams.maxTiles) ++tileBits;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (22 - tileBits);
    out.mesh = dtAllocNavMesh();
    if (dtStatusFailed(out.mesh->init(&params))) return false;

    std::vector<int> tileTris;
    std::vector<unsigned char> tileAreas;
    for (int ty = 0; ty < th; ++ty)
        for (int tx = 0; tx < tw; ++tx) {
            float bmin[3] = {cfg.bmin[0] + tx * tcs - border, cfg.bmin[1], cfg.bmin[2] + ty * tcs - border};
            float bmax[3] = {cfg.bmin[0] + (tx + 1) * tcs + border, cfg.bmax[1], cfg.bmin[2] + (ty + 1) * tcs + border};
            tileTris.clear();
            tileAreas.clear();
            for (int t = 0; t < ntris; ++t) {
                const float* a = &soup.verts[soup.tris[t * 3] * 3];
                const float* b = &soup.verts[soup.tris[t * 3 + 1] * 3];
                const float* c = &soup.verts[soup.tris[t * 3 + 2] * 3];
                // Comparing bounding boxes may let in a triangle that misses the tile, which
                // rasterizing then clips away. A large ground triangle is taken into many tiles.
                if (std::max({a[0], b[0], c[0]}) < bmin[0] || std::min({a[0], b[0], c[0]}) > bmax[0] ||
                    std::max({a[2], b[2], c[2]}) < bmin[2] || std::min({a[2], b[2], c[2]}) > bmax[2])
                    continue;
                tileTris.insert(tileTris.end(), &soup.tris[t * 3], &soup.tris[t * 3] + 3);
                tileAreas.push_back(soup.voxelAreas[t]);
            }
            if (tileAreas.empty()) continue;
            rcHeightfield* solid = rcAllocHeightfield();
            rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, bmin, bmax, cfg.cs, cfg.ch);
            rcRasterizeTriangles(&ctx, soup.verts.data(), static_cast<int>(soup.verts.size() / 3), tileTris.data(),
                                 tileAreas.data(), static_cast<int>(tileAreas.size()), *solid, cfg.walkableClimb);
            // The building marker has done its work once spans are merged. It must be cleared
            // before the filters, or roofs would count as walkable.
            for (int i = 0; i < solid->width * solid->height; ++i)
                for (rcSpan* sp = solid->spans[i]; sp; sp = sp->next)
                    if (sp->area == RC_WALKABLE_AREA) sp->area = RC_NULL_AREA;
            // This filter can make spans walkable again, so the ledge and headroom filters follow
            // it and have the last word.
            rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
            rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
            rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
            rcCompactHeightfield* chf = rcAllocCompactHeightfield();
            rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf);
            rcFreeHeightField(solid);
            // Shrinking the area by the radius lets later steps treat the agent as a point. With 2
            // cells of 0.3 m, a 2 m alley keeps about 0.8 m.
            rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);
            rcHeightfieldLayerSet* lset = rcAllocHeightfieldLayerSet();
            rcBuildHeightfieldLayers(&ctx, *chf, cfg.borderSize, cfg.walkableHeight, *lset);
            rcFreeCompactHeightfield(chf);
            for (int i = 0; i < lset->nlayers; ++i) {
                const rcHeightfieldLayer& layer = lset->layers[i];
                dtTileCacheLayerHeader header{};
                header.magic = DT_TILECACHE_MAGIC;
                header.version = DT_TILECACHE_VERSION;
                header.tx = tx;
                header.ty = ty;
                header.tlayer = i;
                dtVcopy(header.bmin, layer.bmin);
                dtVcopy(header.bmax, layer.bmax);
                // The header stores sizes in one byte, so a tile may span at most 255 cells.
                header.width = static_cast<unsigned char>(layer.width);
                header.height = static_cast<unsigned char>(layer.height);
                header.minx = static_cast<unsigned char>(layer.minx);
                header.maxx = static_cast<unsigned char>(layer.maxx);
                header.miny = static_cast<unsigned char>(layer.miny);
                header.maxy = static_cast<unsigned char>(layer.maxy);
                header.hmin = static_cast<unsigned short>(layer.hmin);
                header.hmax = static_cast<unsigned short>(layer.hmax);
                unsigned char* data = nullptr;
                int size = 0;
                dtBuildTileCacheLayer(&out.compressor, &header, layer.heights, layer.areas, layer.cons, &data, &size);
                dtCompressedTileRef ref = 0;
                // The flag hands the compressed data to the cache, which frees it; it must not be
                // freed here.
                out.cache->addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, &ref);
                out.cache->buildNavMeshTile(ref, out.mesh);
            }
            rcFreeHeightfieldLayerSet(lset);
        }
    return true;
}

}  // namespace rawnav
