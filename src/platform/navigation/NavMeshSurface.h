#pragma once
// Bakes the world's nav mesh from the scene's source geometry (every active,
// enabled NavMeshGeometryProvider on a layer of layerMask: the whole world,
// or only this object's children) and installs it. One mesh serves a world:
// installing replaces the mesh another surface put there; disabling this
// surface removes its mesh, enabling it again reinstalls it without a rebake.
//
// With bakeOnStart the bake happens when the surface wakes (as its scene is
// activated), so every agent and every Start already finds the mesh.
//
// cacheFile (optional): a file next to the scene (relative paths are taken
// from content/scenes/). A valid cache is loaded instead of baking; one that is
// stale (other geometry or settings, another format) or corrupt is logged,
// baked anew and rewritten.
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/navigation/NavMeshBuildSettings.h"

namespace engine {

namespace navdetail {
struct NavMeshTiles;
}

enum class CollectObjects : int { All = 0, Children = 1 };

class NavMeshSurface : public Component {
public:
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;   // max step height, m
    float agentSlope = 45.0f;  // max slope, degrees
    float cellSize = 0.3f;
    float cellHeight = 0.2f;
    int tileSize = 64;         // cells per tile side
    int layerMask = -1;
    CollectObjects collectObjects = CollectObjects::All;
    bool bakeOnStart = true;
    std::string cacheFile;

    // Run time.
    bool isBaked = false;          // this surface's mesh is installed
    bool loadedFromCache = false;  // the last build came from cacheFile

    // Bakes (or loads the cache) and installs the mesh; false, leaving the
    // current mesh as it was, when the geometry or settings cannot be baked.
    bool BuildNavMesh();
    // Uninstalls this surface's mesh and forgets it.
    void RemoveData();

    NavMeshBuildSettings Settings() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool Install();
    std::shared_ptr<const navdetail::NavMeshTiles> data;
};

}  // namespace engine
