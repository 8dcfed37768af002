/*
 * Bakes source triangles into compressed tile cache layers plus the parameters needed to set up
 * the tile cache and nav mesh. Bake checks its input, sizes a tile grid, gives each triangle a
 * voxel area and sorts the triangles into the tiles they touch. Each tile then goes through
 * Recast: rasterise, filter, compact, erode and split into layers, which Detour compresses.
 * SettingsHash supplies the settings half of a cache key and shares no state with Bake.
 */
#include "platform/navigation/detail/NavMeshBaker.h"

#include <DetourCommon.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/navigation/NavMesh.h"
#include "platform/navigation/detail/RunLengthCompressor.h"

namespace engine::navdetail {

namespace {

// Marks "Not Walkable" voxels while rasterising; it is the largest id, so it
// wins every merge, and is cleared to "no mesh" right after.
constexpr unsigned char kBlockerVoxelArea = RC_WALKABLE_AREA;
// An estimate used to size the tile tables, not a limit on the layers that one tile may produce.
constexpr int kLayersPerTile = 4;
constexpr int kMaxObstacles = 512;

// Recast objects must be released by Recast's own functions. Holding them in unique_ptr with these
// deleters frees them on each early return in Bake.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct LayerSetDeleter {
    void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};

// Rounds up to a power of two by copying the top bit into all lower ones and adding 1: 5 becomes
// 8. The decrement keeps exact powers, so 8 stays 8.
unsigned int NextPow2(unsigned int v) {
    v--;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return v + 1;
}

// Rounds down, so 8 and 15 both give 3; 0 and 1 give 0. After NextPow2 the result is exact.
unsigned int Log2(unsigned int v) {
    unsigned int r = 0;
    while (v >>= 1) ++r;
    return r;
}

// Visits the whole linked list of spans in each grid column, since a column can hold several
// surfaces above one another.
void ClearBlockers(rcHeightfield& hf) {
    for (int i = 0; i < hf.width * hf.height; ++i)
        for (rcSpan* s = hf.spans[i]; s; s = s->next)
            if (s->area == kBlockerVoxelArea) s->area = RC_NULL_AREA;
}

}  // namespace

uint64_t NavMeshBaker::SettingsHash(const NavMeshBuildSettings& s) {
    // All values are floats, so the array has no padding bytes that could disturb the hash. A
    // setting left out of this list would not change the key, and a cache baked with its old value
    // would still match.
    const float values[] = {s.agentRadius, s.agentHeight, s.agentClimb, s.agentSlope,
                            s.cellSize,    s.cellHeight,  static_cast<float>(s.tileSize)};
    uint64_t h = 14695981039346656037ull;
    const auto* p = reinterpret_cast<const unsigned char*>(values);
    for (size_t i = 0; i < sizeof values; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

// On failure `error` holds the reason and `out` may be partly filled, so it must not be used.
bool NavMeshBaker::Bake(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s, NavMeshTiles& out,
                        std::string& error) {
    if (std::string problem = s.Problem(); !problem.empty()) {
        error = problem;
        return false;
    }
    Vector3 gmin, gmax;
    if (!geometry.Bounds(gmin, gmax)) {
        error = "no source geometry (no NavMeshSourceBox or geometry provider in reach)";
        return false;
    }
    rcContext ctx(false);

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    // Each rounding goes the cautious way: height and radius up, climb down. A 2 m agent with 0.2
    // m cell height needs 10 cells of headroom, a 0.4 m climb gives 2, and a 0.5 m radius with 0.3
    // m cells gives 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = s.tileSize;
    // Tiles are built with a margin so that erosion and filtering at the edge see the neighbouring
    // ground. A radius of 2 cells gives a border of 5, and a 64-cell tile is rasterised as 74 x
    // 74.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    rcVcopy(cfg.bmin, &gmin.x);
    rcVcopy(cfg.bmax, &gmax.x);
    // Room above the highest surface for the agent to stand.
    cfg.bmax[1] += s.agentHeight;

    int gridW = 0, gridH = 0;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &gridW, &gridH);
    // Rounds up so a partly filled last tile is kept: 130 cells with 64-cell tiles give (130 + 63)
    // / 64 = 3.
    const int tilesX = (gridW + cfg.tileSize - 1) / cfg.tileSize;
    const int tilesZ = (gridH + cfg.tileSize - 1) / cfg.tileSize;
    const float tileWorld = cfg.tileSize * cfg.cs;
    // Bits needed to number the tiles: 3 x 3 tiles with 4 layers make 36, rounded up to 64, which
    // takes 6 bits. Above 14 bits too few would be left for polygons, as the split at the end
    // shows.
    const unsigned int tileBits = Log2(NextPow2(static_cast<unsigned int>(tilesX * tilesZ * kLayersPerTile)));
    if (tileBits > 14) {
        error = "the area is too large for this cell and tile size (" + std::to_string(tilesX) + " x " +
                std::to_string(tilesZ) + " tiles); raise the tile or cell size";
        return false;
    }

    // Voxel area of every triangle, once.
    const std::vector<float>& verts = geometry.Vertices();
    const std::vector<int>& tris = geometry.Indices();
    const std::vector<int>& areas = geometry.Areas();
    const int triCount = static_cast<int>(areas.size());
    std::vector<unsigned char> voxelAreas(triCount);
    // A slope limit becomes a lower limit on the normal's y: 45 degrees gives about 0.707, and
    // flatter surfaces lie above it.
    const float walkableY = std::cos(s.agentSlope * math::Deg2Rad);
    for (int t = 0; t < triCount; ++t) {
        int area = areas[t];
        // An area must have a bit in the 16-bit polygon flags, so other values stop the bake.
        if (area < 0 || area >= 16) {
            error = "triangle " + std::to_string(t) + " has area " + std::to_string(area) + " outside 0..15";
            return false;
        }
        const float* a = &verts[tris[t * 3] * 3];
        const float* b = &verts[tris[t * 3 + 1] * 3];
        const float* c = &verts[tris[t * 3 + 2] * 3];
        float e0[3], e1[3], n[3];
        rcVsub(e0, b, a);
        rcVsub(e1, c, a);
        rcVcross(n, e0, e1);
        float len = std::sqrt(rcVdot(n, n));
        // The length test comes first to avoid dividing by zero on a degenerate triangle. The sign
        // of n[1] depends on the winding, so a triangle facing down is not walkable however flat
        // it is.
        bool walkableSlope = len > 0 && n[1] / len > walkableY;
        // Slope is ignored for blockers, so the steep sides of a Not Walkable box block as well as
        // its top.
        if (area == NavMesh::NotWalkable) voxelAreas[t] = kBlockerVoxelArea;
        else voxelAreas[t] = walkableSlope ? ToVoxelArea(area) : RC_NULL_AREA;
    }

    // Triangles bucketed by the tiles their bounds (plus the border) touch.
    std::vector<std::vector<int>> tileTris(static_cast<size_t>(tilesX * tilesZ));
    const float border = cfg.borderSize * cfg.cs;
    for (int t = 0; t < triCount; ++t) {
        float tmin[3], tmax[3];
        rcVcopy(tmin, &verts[tris[t * 3] * 3]);
        rcVcopy(tmax, tmin);
        for (int k = 1; k < 3; ++k) {
            rcVmin(tmin, &verts[tris[t * 3 + k] * 3]);
            rcVmax(tmax, &verts[tris[t * 3 + k] * 3]);
        }
        // With 19.2 m tiles and a 1.5 m border, a triangle from x = 18 to 19 past the origin
        // covers floor(16.5 / 19.2) = 0 to floor(20.5 / 19.2) = 1 and is listed in both tiles. The
        // clamps keep the border from reaching outside the grid.
        int x0 = std::max(0, static_cast<int>(std::floor((tmin[0] - border - cfg.bmin[0]) / tileWorld)));
        int x1 = std::min(tilesX - 1, static_cast<int>(std::floor((tmax[0] + border - cfg.bmin[0]) / tileWorld)));
        int z0 = std::max(0, static_cast<int>(std::floor((tmin[2] - border - cfg.bmin[2]) / tileWorld)));
        int z1 = std::min(tilesZ - 1, static_cast<int>(std::floor((tmax[2] + border - cfg.bmin[2]) / tileWorld)));
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) tileTris[static_cast<size_t>(z * tilesX + x)].push_back(t);
    }

    RunLengthCompressor compressor;
    out.layers.clear();
    std::vector<int> localTris;
    std::vector<unsigned char> localAreas;
    for (int tz = 0; tz < tilesZ; ++tz) {
        for (int tx = 0; tx < tilesX; ++tx) {
            const std::vector<int>& list = tileTris[static_cast<size_t>(tz * tilesX + tx)];
            // With no triangles in reach there is nothing to rasterise, so the tile gets no layer.
            if (list.empty()) continue;
            // Only x and z are narrowed to the tile and its border. The height range stays that of
            // the whole mesh.
            rcConfig tcfg = cfg;
            tcfg.bmin[0] = cfg.bmin[0] + tx * tileWorld - border;
            tcfg.bmin[2] = cfg.bmin[2] + tz * tileWorld - border;
            tcfg.bmax[0] = cfg.bmin[0] + (tx + 1) * tileWorld + border;
            tcfg.bmax[2] = cfg.bmin[2] + (tz + 1) * tileWorld + border;

            std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
            if (!solid || !rcCreateHeightfield(&ctx, *solid, tcfg.width, tcfg.height, tcfg.bmin, tcfg.bmax, tcfg.cs,
                                               tcfg.ch)) {
                error = "out of memory for a tile heightfield";
                return false;
            }
            localTris.clear();
            localAreas.clear();
            for (int t : list) {
                // The copied indices still refer to the full vertex array, which is therefore
                // passed whole to the rasteriser.
                localTris.insert(localTris.end(), &tris[t * 3], &tris[t * 3] + 3);
                localAreas.push_back(voxelAreas[t]);
            }
            if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), localTris.data(),
                                      localAreas.data(), static_cast<int>(localAreas.size()), *solid,
                                      tcfg.walkableClimb)) {
                error = "rasterising tile " + std::to_string(tx) + "," + std::to_string(tz) + " failed";
                return false;
            }
            // Has to wait until all triangles are in, so that blockers can win the merges, and has
            // to come before the filters and erosion, which take any nonzero area as walkable.
            ClearBlockers(*solid);
            // The first filter lets agents step onto low obstacles such as kerbs. The next two
            // then remove spans beside drops higher than the climb and spans without enough
            // headroom.
            rcFilterLowHangingWalkableObstacles(&ctx, tcfg.walkableClimb, *solid);
            rcFilterLedgeSpans(&ctx, tcfg.walkableHeight, tcfg.walkableClimb, *solid);
            rcFilterWalkableLowHeightSpans(&ctx, tcfg.walkableHeight, *solid);

            std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
            if (!chf || !rcBuildCompactHeightfield(&ctx, tcfg.walkableHeight, tcfg.walkableClimb, *solid, *chf)) {
                error = "out of memory for a compact heightfield";
                return false;
            }
            // The compact field replaces the solid one, so its memory is released before the later
            // steps allocate more.
            solid.reset();
            // Pulls the walkable area back from walls and edges by the agent radius, so that a
            // path can be followed by the agent's centre.
            if (tcfg.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, tcfg.walkableRadius, *chf)) {
                error = "eroding tile " + std::to_string(tx) + "," + std::to_string(tz) + " failed";
                return false;
            }
            std::unique_ptr<rcHeightfieldLayerSet, LayerSetDeleter> lset(rcAllocHeightfieldLayerSet());
            // Splits floors that lie above one another into separate flat layers and leaves the
            // border cells out of them.
            if (!lset || !rcBuildHeightfieldLayers(&ctx, *chf, tcfg.borderSize, tcfg.walkableHeight, *lset)) {
                error = "building layers of tile " + std::to_string(tx) + "," + std::to_string(tz) + " failed";
                return false;
            }
            for (int i = 0; i < std::min(lset->nlayers, 255); ++i) {
                const rcHeightfieldLayer& layer = lset->layers[i];
                dtTileCacheLayerHeader header{};
                header.magic = DT_TILECACHE_MAGIC;
                header.version = DT_TILECACHE_VERSION;
                header.tx = tx;
                // Detour's tile y is the world's z axis here; miny and maxy below are also cell
                // positions along z.
                header.ty = tz;
                header.tlayer = i;
                dtVcopy(header.bmin, layer.bmin);
                dtVcopy(header.bmax, layer.bmax);
                // The header stores the cell sizes and ranges in single bytes, so a layer side has
                // to stay within 255 cells.
                header.width = static_cast<unsigned char>(layer.width);
                header.height = static_cast<unsigned char>(layer.height);
                header.minx = static_cast<unsigned char>(layer.minx);
                header.maxx = static_cast<unsigned char>(layer.maxx);
                header.miny = static_cast<unsigned char>(layer.miny);
                header.maxy = static_cast<unsigned char>(layer.maxy);
                header.hmin = static_cast<unsigned short>(layer.hmin);
                header.hmax = static_cast<unsigned short>(layer.hmax);
                unsigned char* data = nullptr;
                int dataSize = 0;
                if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas,
                                                         layer.cons, &data, &dataSize))) {
                    error = "compressing a layer of tile " + std::to_string(tx) + "," + std::to_string(tz) +
                            " failed";
                    return false;
                }
                // Copies the bytes into a vector owned by `out`, after which the buffer allocated
                // by Detour has to go back through dtFree.
                out.layers.emplace_back(data, data + dataSize);
                dtFree(data);
            }
        }
    }
    // Reached when triangles exist but none leaves walkable ground, for instance when all are too
    // steep or blocked.
    if (out.layers.empty()) {
        error = "the source geometry has no walkable surface for these agent settings";
        return false;
    }

    dtTileCacheParams& tc = out.cacheParams;
    tc = dtTileCacheParams{};
    // The cache and the mesh below must share this origin and the same tile size, or their tile
    // coordinates would not agree.
    rcVcopy(tc.orig, cfg.bmin);
    tc.cs = cfg.cs;
    tc.ch = cfg.ch;
    tc.width = cfg.tileSize;
    tc.height = cfg.tileSize;
    // These three are in world units, unlike the cell counts kept under similar names in cfg.
    tc.walkableHeight = s.agentHeight;
    tc.walkableRadius = s.agentRadius;
    tc.walkableClimb = s.agentClimb;
    tc.maxSimplificationError = cfg.maxSimplificationError;
    // Tiles with many floors can push the real layer count past the estimate, so the larger of the
    // two is used.
    tc.maxTiles = std::max(tilesX * tilesZ * kLayersPerTile, static_cast<int>(out.layers.size()));
    tc.maxObstacles = kMaxObstacles;

    dtNavMeshParams& mp = out.meshParams;
    mp = dtNavMeshParams{};
    rcVcopy(mp.orig, cfg.bmin);
    mp.tileWidth = tileWorld;
    mp.tileHeight = tileWorld;
    // Checked again because maxTiles may now exceed the first estimate.
    const unsigned int meshTileBits = Log2(NextPow2(static_cast<unsigned int>(tc.maxTiles)));
    if (meshTileBits > 14) {
        error = "the geometry has too many stacked layers (" + std::to_string(out.layers.size()) +
                ") for this tile size; raise the tile size";
        return false;
    }
    // Tile and polygon numbers share 22 bits of a polygon reference. With 6 tile bits there is
    // room for 64 tiles of 65536 polygons each; at the limit of 14, only 256 polygons per tile
    // remain.
    mp.maxTiles = 1 << meshTileBits;
    mp.maxPolys = 1 << (22 - meshTileBits);
    return true;
}

}  // namespace engine::navdetail
