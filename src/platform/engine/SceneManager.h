#pragma once
// Loads and unloads scenes. Scene files are content/scenes/<Name>.json; the
// build list (content/build.json: {"scenes": ["First", ...]}) gives their build
// indices. A scene may also be built by a registered C++ function (tests use
// this for fixtures); such a scene may appear in the build list too.
//
// LoadScene and the async forms take effect at the end of the frame. A
// single load builds the new scene first and only then unloads the others
// (except the scene that survives loads), so a broken scene file leaves the
// running scenes as they were. Async loads report progress 0 until the file
// is read at the end of the next frame, then 0.9, held there while
// allowSceneActivation is false; activation happens at a frame's end and sets
// progress 1 and isDone.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Scene;
class World;

enum class LoadSceneMode : int { Single = 0, Additive = 1 };

struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
    bool failed = false;
    std::string error;
};

class SceneManager {
public:
    using Builder = std::function<void(World&, Scene&)>;
    // Process-wide: a C++ builder for a scene name.
    static void RegisterBuilder(const std::string& name, Builder builder);

    explicit SceneManager(World& world);
    ~SceneManager();

    // Reads content/build.json; a missing file means an empty build list.
    bool LoadBuildList(const std::filesystem::path& contentDir);
    int BuildIndexOf(std::string_view name) const;
    std::string NameOfBuildIndex(int index) const;
    int sceneCountInBuildSettings() const { return static_cast<int>(buildList.size()); }

    // At the end of this frame. Unknown names are logged and ignored.
    void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    // Reloads the active scene by its build index (single mode).
    void ReloadActiveScene();

    // Now, outside the frame (start-up, tests). Returns the scene or null (logged).
    Scene* LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    bool UnloadSceneNow(const std::string& name);

    Scene* GetActiveScene() const { return activeScene; }
    bool SetActiveScene(Scene* scene);
    Scene* GetSceneByName(std::string_view name) const;
    // Whether a scene of that name is loaded (the survivor scene does not count).
    bool IsLoaded(std::string_view name) const;
    // Whether a load of that scene was asked for and has not happened yet.
    bool IsPending(std::string_view name) const;
    std::vector<Scene*> LoadedScenes() const;
    // The scene that holds objects kept through single loads; made on first use.
    Scene& PersistentScene();
    // An empty scene that holds objects made before any scene was loaded.
    Scene& EnsureActiveScene();

    // Code listeners: after a scene is activated, and after one is unloaded.
    int AddSceneLoadedListener(std::function<void(Scene&, LoadSceneMode)> listener);
    void RemoveSceneLoadedListener(int id);

    // Frame step 9.
    void ProcessPending();
    // All scenes go (World teardown).
    void UnloadAll();
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes; }

private:
    struct Request {
        enum class Kind { Load, Unload } kind = Kind::Load;
        std::string name;
        LoadSceneMode mode = LoadSceneMode::Single;
        std::shared_ptr<AsyncOperation> op;
        bool read = false;
        nlohmann::json document;
        uint64_t requestedFrame = 0;
    };

    bool Exists(const std::string& name) const;
    bool ReadDocument(Request& request);
    Scene* Activate(Request& request);
    Scene* Build(const std::string& name, const nlohmann::json* document, std::string& error);
    void Unload(Scene& scene);

    World& world;
    std::vector<std::string> buildList;
    std::filesystem::path contentDir;
    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* activeScene = nullptr;
    Scene* persistent = nullptr;
    std::vector<Request> pending;
    int nextHandle = 1;
    std::vector<std::pair<int, std::function<void(Scene&, LoadSceneMode)>>> loadedListeners;
    int nextListenerId = 1;
};

}  // namespace engine
