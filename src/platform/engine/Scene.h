#pragma once
#include <cstdint>
// A loaded scene: a name, its build index (-1 when not in the build list) and
// the objects it owns. Scenes are created and unloaded by the SceneManager.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex, int handle) : name(std::move(name)), buildIndex(buildIndex), handle(handle) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string name;
    const int buildIndex;
    const int handle;  // unique per load, so two loads of one scene differ

    bool isLoaded() const { return loaded; }
    std::vector<GameObject*> RootObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects; }
    // Counts objects of the scene marked static or not by SetStatic: what
    // merges static scenery is worked out again when it changes.
    uint64_t StaticRevision() const { return staticRevision; }

private:
    friend class World;
    friend class SceneManager;
    std::vector<std::unique_ptr<GameObject>> objects;
    friend class GameObject;
    uint64_t staticRevision = 0;
    bool loaded = false;
    bool unloading = false;
    std::vector<GameObject*> pendingActivation;
};

}  // namespace engine
