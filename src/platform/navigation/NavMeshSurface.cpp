/*
 * Turns scene geometry into an installed nav mesh, either from a cache file or by baking.
 * BuildNavMesh collects the geometry, derives a key from it and the settings, tries the cache
 * under that key, and bakes when no usable cache is found. Both routes put the tiles in `data` and
 * then call Install, which hands them to the navigation core. Disabling uninstalls the mesh but
 * keeps `data`, which lets OnEnable put it back.
 */
#include "platform/navigation/NavMeshSurface.h"

#include <filesystem>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/navigation/detail/NavMeshBaker.h"
#include "platform/navigation/detail/NavMeshCacheFile.h"
#include "platform/navigation/detail/NavigationCore.h"

namespace engine {

namespace {
// The result depends on the argument order, so swapping the two hashes would change the key and no
// longer match caches already written.
uint64_t CombineHashes(uint64_t a, uint64_t b) { return a ^ (b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2)); }
}  // namespace

NavMeshBuildSettings NavMeshSurface::Settings() const {
    NavMeshBuildSettings s;
    s.agentRadius = agentRadius;
    s.agentHeight = agentHeight;
    s.agentClimb = agentClimb;
    s.agentSlope = agentSlope;
    s.cellSize = cellSize;
    s.cellHeight = cellHeight;
    s.tileSize = tileSize;
    return s;
}

void NavMeshSurface::Awake() {
    if (bakeOnStart) BuildNavMesh();
}

void NavMeshSurface::OnEnable() {
    // A bake in Awake may have installed the mesh already; isBaked then prevents a second install.
    if (data && !isBaked) Install();
}

void NavMeshSurface::OnDisable() {
    if (auto* system = world().FindSystem<NavigationSystem>()) system->Core().Uninstall(this);
    isBaked = false;
}

bool NavMeshSurface::BuildNavMesh() {
    navdetail::NavigationCore& core = world().System<NavigationSystem>().Core();
    const std::string who = "NavMeshSurface on '" + gameObject().name + "'";
    NavMeshBuildSettings settings = Settings();
    // A null root stands for the whole world. Collection runs even when a cache exists, because
    // the key needs the geometry.
    NavMeshGeometry geometry =
        core.CollectGeometry(collectObjects == CollectObjects::Children ? &gameObject() : nullptr, layerMask);
    const uint64_t key = CombineHashes(geometry.Hash(), navdetail::NavMeshBaker::SettingsHash(settings));

    std::filesystem::path cachePath;
    if (!cacheFile.empty()) {
        cachePath = std::filesystem::path(cacheFile);
        if (cachePath.is_relative()) cachePath = world().ContentDir() / "scenes" / cachePath;
        auto tiles = std::make_shared<navdetail::NavMeshTiles>();
        std::string reason;
        switch (navdetail::NavMeshCacheFile::Read(cachePath, key, *tiles, reason)) {
            case navdetail::CacheReadStatus::Loaded: {
                // Install reads `data`, so the new tiles must be stored before the call. The old
                // ones are held here to be put back if it fails.
                auto previous = data;
                data = tiles;
                if (Install()) {
                    loadedFromCache = true;
                    return true;
                }
                data = previous;
                Log::Warning(who + ": nav mesh cache '" + cachePath.string() +
                             "' does not form a mesh; baking it anew");
                // Leaves only the switch, so control goes on to the bake below, as it does for the
                // other failed reads.
                break;
            }
            case navdetail::CacheReadStatus::Missing:
                Log::Info(who + ": no nav mesh cache at '" + cachePath.string() + "'; baking it");
                break;
            case navdetail::CacheReadStatus::Stale:
                Log::Info(who + ": nav mesh cache '" + cachePath.string() + "' is stale (" + reason +
                          "); baking it anew");
                break;
            case navdetail::CacheReadStatus::Corrupt:
                Log::Warning(who + ": nav mesh cache '" + cachePath.string() + "' is corrupt (" + reason +
                             "); baking it anew");
                break;
        }
    }

    auto tiles = std::make_shared<navdetail::NavMeshTiles>();
    std::string error;
    if (!navdetail::NavMeshBaker::Bake(geometry, settings, *tiles, error)) {
        Log::Error(who + ": cannot bake the nav mesh: " + error);
        return false;
    }
    auto previous = data;
    data = tiles;
    if (!Install()) {
        // Without this, a later OnEnable would try to install the tiles that were just refused.
        data = previous;
        return false;
    }
    loadedFromCache = false;
    // The cache is written only after the core has accepted the mesh. A failed write is logged but
    // the build still succeeds, since the mesh is already in use.
    if (!cachePath.empty() && !navdetail::NavMeshCacheFile::Write(cachePath, key, *tiles, error))
        Log::Error(who + ": cannot write the nav mesh cache: " + error);
    return true;
}

// Needs `data` to be set, as it is dereferenced unchecked. On failure isBaked keeps its earlier
// value.
bool NavMeshSurface::Install() {
    std::string error;
    auto& core = world().System<NavigationSystem>().Core();
    if (!core.Install(*data, *this, error)) {
        Log::Error("NavMeshSurface on '" + gameObject().name + "': the baked mesh cannot be used: " + error);
        return false;
    }
    isBaked = true;
    return true;
}

void NavMeshSurface::RemoveData() {
    if (auto* system = world().FindSystem<NavigationSystem>()) system->Core().Uninstall(this);
    // Dropping the tiles is what separates this from OnDisable: enabling the surface again finds
    // nothing to install.
    data.reset();
    isBaked = false;
    loadedFromCache = false;
}

}  // namespace engine
