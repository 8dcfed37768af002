#pragma once
// Internal: a live nav mesh — the tile cache (which keeps the compressed
// layers so obstacles can re-carve tiles), the Detour mesh built from it and
// a query object for the world's own queries. Built from NavMeshTiles.
#include <memory>
#include <string>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>

#include "platform/engine/Math.h"
#include "platform/navigation/NavMeshHit.h"
#include "platform/navigation/NavMeshPath.h"
#include "platform/navigation/NavMeshTriangulation.h"
#include "platform/navigation/detail/AreaFlagsProcess.h"
#include "platform/navigation/detail/NavMeshTiles.h"
#include "platform/navigation/detail/RunLengthCompressor.h"
#include "platform/navigation/detail/ScratchAllocator.h"

namespace engine::navdetail {

class NavMeshRuntime {
public:
    NavMeshRuntime();
    ~NavMeshRuntime();
    NavMeshRuntime(const NavMeshRuntime&) = delete;
    NavMeshRuntime& operator=(const NavMeshRuntime&) = delete;

    // False with `error` when the tiles do not form a mesh (corrupt data).
    bool Create(const NavMeshTiles& tiles, std::string& error);

    dtNavMesh* Mesh() const { return mesh; }
    dtTileCache* Cache() const { return cache; }
    dtNavMeshQuery* Query() const { return query; }
    float AgentRadius() const { return cache->getParams()->walkableRadius; }

    // A filter admitting the areas of `areaMask`, with the given costs per area.
    static dtQueryFilter MakeFilter(int areaMask, const float* areaCosts);
    // Our area index of a polygon; -1 for an invalid reference.
    int AreaOf(dtPolyRef ref) const;

    bool FindNearest(const Vector3& position, const Vector3& halfExtents, const dtQueryFilter& filter,
                     dtPolyRef& ref, Vector3& nearest) const;
    bool SamplePosition(const Vector3& position, NavMeshHit& hit, float maxDistance,
                        const dtQueryFilter& filter) const;
    bool CalculatePath(const Vector3& source, const Vector3& target, const dtQueryFilter& filter,
                       NavMeshPath& path) const;
    bool Raycast(const Vector3& source, const Vector3& target, const dtQueryFilter& filter, NavMeshHit& hit) const;
    NavMeshTriangulation Triangulation() const;
    // Rebuilds tiles touched by obstacle changes (up to 16 a call); true when nothing is left to do.
    bool UpdateCarving();

private:
    dtNavMesh* mesh = nullptr;
    dtTileCache* cache = nullptr;
    dtNavMeshQuery* query = nullptr;
    RunLengthCompressor compressor;
    ScratchAllocator allocator;
    AreaFlagsProcess process;
};

}  // namespace engine::navdetail
