/*
 * Turns baked tiles into a live Detour mesh and answers queries on it. Create has to succeed
 * before the rest is used: each layer goes into the tile cache and is built from there into the
 * mesh, on which the query then works. Point queries first snap their input to a polygon with
 * FindNearest and go on from that reference. UpdateCarving rebuilds tiles, so a polygon reference
 * held across it can become invalid.
 */
#include "platform/navigation/detail/NavMeshRuntime.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace engine::navdetail {

namespace {
// Size of the query's node pool. A search that uses it up ends at the best polygon reached so far,
// which CalculatePath reports as a partial path.
constexpr int kQueryNodes = 8192;
constexpr int kMaxPathPolys = 2048;
constexpr int kMaxCorners = 512;
// Half extents: a path end or ray start is looked for 2 m to each side and 4 m up and down.
const Vector3 kPathEndExtents{2, 4, 2};

Vector3 V(const float* p) { return Vector3(p[0], p[1], p[2]); }
}  // namespace

NavMeshRuntime::NavMeshRuntime() = default;

NavMeshRuntime::~NavMeshRuntime() {
    // The query refers to the mesh, so it goes first. Detour's free functions accept null, which
    // covers a Create that stopped halfway.
    dtFreeNavMeshQuery(query);
    dtFreeTileCache(cache);
    dtFreeNavMesh(mesh);
}

// A failed Create leaves what it allocated to the destructor, so the caller drops the object, as
// NavigationCore::Install does.
bool NavMeshRuntime::Create(const NavMeshTiles& tiles, std::string& error) {
    mesh = dtAllocNavMesh();
    cache = dtAllocTileCache();
    query = dtAllocNavMeshQuery();
    if (!mesh || !cache || !query) {
        error = "out of memory";
        return false;
    }
    if (dtStatusFailed(mesh->init(&tiles.meshParams))) {
        error = "the nav mesh parameters are invalid";
        return false;
    }
    // The cache keeps pointers to these three members. The class cannot be copied, so their
    // addresses hold as long as the cache does.
    if (dtStatusFailed(cache->init(&tiles.cacheParams, &allocator, &compressor, &process))) {
        error = "the tile cache parameters are invalid";
        return false;
    }
    for (size_t i = 0; i < tiles.layers.size(); ++i) {
        const std::vector<unsigned char>& layer = tiles.layers[i];
        if (layer.size() < sizeof(dtTileCacheLayerHeader)) {
            error = "layer " + std::to_string(i) + " is truncated";
            return false;
        }
        // The flag passed to addTile makes the cache release this buffer with dtFree, hence a copy
        // from dtAlloc instead of the vector's own memory. Ownership passes when addTile succeeds;
        // after a refusal the buffer is still ours to free.
        auto* data = static_cast<unsigned char*>(dtAlloc(layer.size(), DT_ALLOC_PERM));
        if (!data) {
            error = "out of memory";
            return false;
        }
        std::memcpy(data, layer.data(), layer.size());
        dtCompressedTileRef ref = 0;
        dtStatus status = cache->addTile(data, static_cast<int>(layer.size()), DT_COMPRESSEDTILE_FREE_DATA, &ref);
        if (dtStatusFailed(status)) {
            dtFree(data);
            error = "layer " + std::to_string(i) + " was refused by the tile cache";
            return false;
        }
        if (dtStatusFailed(cache->buildNavMeshTile(ref, mesh))) {
            error = "layer " + std::to_string(i) + " does not decode into a mesh tile";
            return false;
        }
    }
    if (dtStatusFailed(query->init(mesh, kQueryNodes))) {
        error = "out of memory for the query";
        return false;
    }
    return true;
}

dtQueryFilter NavMeshRuntime::MakeFilter(int areaMask, const float* areaCosts) {
    dtQueryFilter filter;
    // Polygon flags are 16 bits wide in Detour, so a mask of -1 becomes 0xffff. areaCosts has to
    // hold at least 16 values.
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    filter.setExcludeFlags(0);
    for (int i = 0; i < 16; ++i) filter.setAreaCost(i, areaCosts[i]);
    return filter;
}

int NavMeshRuntime::AreaOf(dtPolyRef ref) const {
    unsigned char area = 0;
    if (!ref || dtStatusFailed(mesh->getPolyArea(ref, &area))) return -1;
    return area;
}

bool NavMeshRuntime::FindNearest(const Vector3& position, const Vector3& halfExtents, const dtQueryFilter& filter,
                                 dtPolyRef& ref, Vector3& nearest) const {
    ref = 0;
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) return false;
    float out[3];
    // Detour calls an empty search box a success with reference 0, hence the second test.
    // `nearest` is written on success alone.
    if (dtStatusFailed(query->findNearestPoly(&position.x, &halfExtents.x, &filter, &ref, out)) || !ref) return false;
    nearest = V(out);
    return true;
}

bool NavMeshRuntime::SamplePosition(const Vector3& position, NavMeshHit& hit, float maxDistance,
                                    const dtQueryFilter& filter) const {
    hit = NavMeshHit{};
    // Written as a negation so that NaN is refused as well.
    if (!(maxDistance > 0)) return false;
    dtPolyRef ref = 0;
    Vector3 nearest;
    // Past a few kilometres the box covers any city; also keeps infinity out of Detour.
    if (!FindNearest(position, Vector3(std::min(maxDistance, 1.0e4f)), filter, ref, nearest)) return false;
    float distance = math::Distance(position, nearest);
    // The search box reaches further at its corners than along its axes: with maxDistance 2, a
    // point 1.9 away on two axes lies in the box but is 2.69 away.
    if (distance > maxDistance) return false;
    hit.position = nearest;
    hit.distance = distance;
    hit.normal = math::Up;
    hit.mask = 1 << AreaOf(ref);
    hit.hit = true;
    return true;
}

bool NavMeshRuntime::CalculatePath(const Vector3& source, const Vector3& target, const dtQueryFilter& filter,
                                   NavMeshPath& path) const {
    path.ClearCorners();
    dtPolyRef startRef = 0, endRef = 0;
    Vector3 start, end;
    if (!FindNearest(source, kPathEndExtents, filter, startRef, start)) return false;
    if (!FindNearest(target, kPathEndExtents, filter, endRef, end)) return false;
    std::vector<dtPolyRef> polys(kMaxPathPolys);
    int count = 0;
    dtStatus status = query->findPath(startRef, endRef, &start.x, &end.x, &filter, polys.data(), &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return false;
    Vector3 goal = end;
    bool complete = polys[count - 1] == endRef;
    // The target is unreachable or the path did not fit the buffer; it then ends at the point of
    // its last polygon that is closest to the target.
    if (!complete) query->closestPointOnPoly(polys[count - 1], &end.x, &goal.x, nullptr);
    std::vector<float> corners(kMaxCorners * 3);
    int cornerCount = 0;
    if (dtStatusFailed(query->findStraightPath(&start.x, &goal.x, polys.data(), count, corners.data(), nullptr,
                                               nullptr, &cornerCount, kMaxCorners)))
        return false;
    for (int i = 0; i < cornerCount; ++i) path.corners.push_back(V(&corners[i * 3]));
    path.status = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    return true;
}

bool NavMeshRuntime::Raycast(const Vector3& source, const Vector3& target, const dtQueryFilter& filter,
                             NavMeshHit& hit) const {
    hit = NavMeshHit{};
    dtPolyRef startRef = 0;
    Vector3 start;
    if (!FindNearest(source, kPathEndExtents, filter, startRef, start)) {
        // Nothing walks from off the mesh: blocked where it starts.
        hit.position = source;
        return true;
    }
    float t = 0;
    float normal[3] = {0, 0, 0};
    dtPolyRef visited[256];
    int visitedCount = 0;
    if (dtStatusFailed(query->raycast(startRef, &start.x, &target.x, &filter, &t, normal, visited, &visitedCount, 256)))
        return false;
    // Detour sets t to FLT_MAX when no wall is met, else to the fraction of the way covered: from
    // x = 0 to x = 10 with t = 0.3 the ray stops at x = 3.
    bool blocked = t <= 1.0f;
    Vector3 end = blocked ? start + (target - start) * t : target;
    dtPolyRef last = visitedCount > 0 ? visited[visitedCount - 1] : startRef;
    float height = end.y;
    // The ray is cast in the xz plane, so the height is taken from the last polygon it visited.
    if (dtStatusSucceed(query->getPolyHeight(last, &end.x, &height))) end.y = height;
    hit.position = end;
    hit.normal = V(normal);
    hit.distance = math::Distance(start, end);
    hit.mask = 1 << AreaOf(last);
    hit.hit = blocked;
    return blocked;
}

NavMeshTriangulation NavMeshRuntime::Triangulation() const {
    NavMeshTriangulation out;
    // The public overload of getTile is the const one.
    const dtNavMesh* nav = mesh;
    for (int t = 0; t < nav->getMaxTiles(); ++t) {
        const dtMeshTile* tile = nav->getTile(t);
        if (!tile || !tile->header) continue;
        // Tiles number their vertices from 0, so indices are shifted by the vertices gathered so
        // far. Vertices on a border between tiles appear once per tile.
        int base = static_cast<int>(out.vertices.size());
        for (int v = 0; v < tile->header->vertCount; ++v) out.vertices.push_back(V(&tile->verts[v * 3]));
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() != DT_POLYTYPE_GROUND) continue;
            // Polygons are convex, so a fan around vertex 0 covers them: five vertices give
            // (0,1,2), (0,2,3) and (0,3,4), with one area entry per triangle.
            for (int k = 2; k < poly.vertCount; ++k) {
                out.indices.push_back(base + poly.verts[0]);
                out.indices.push_back(base + poly.verts[k - 1]);
                out.indices.push_back(base + poly.verts[k]);
                out.areas.push_back(poly.getArea());
            }
        }
    }
    return out;
}

bool NavMeshRuntime::UpdateCarving() {
    // The tile cache rebuilds one tile per call; a few per frame make a new
    // carve take effect at once without stalling when many obstacles move.
    constexpr int kTilesPerFrame = 16;
    bool upToDate = true;
    for (int i = 0; i < kTilesPerFrame; ++i) {
        // Detour sets upToDate once no request and no touched tile is left, so a quiet frame costs
        // a single call.
        if (dtStatusFailed(cache->update(0, mesh, &upToDate)) || upToDate) break;
    }
    return upToDate;
}

}  // namespace engine::navdetail
