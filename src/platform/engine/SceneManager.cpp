#include "platform/engine/SceneManager.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Result.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/World.h"

namespace engine {
namespace {
std::map<std::string, SceneManager::Builder>& Builders() {
    static std::map<std::string, SceneManager::Builder> builders;
    return builders;
}
constexpr const char* PersistentSceneName = "KeepAcrossLoads";

// The name is joined into a file path, so separators and ".." are refused. This also turns away a
// name such as "a..b".
bool SafeSceneName(const std::string& name) {
    return !name.empty() && name.find("..") == std::string::npos && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}
}  // namespace

// Registering a name again replaces its builder. A builder takes precedence over a scene file of
// the same name.
void SceneManager::RegisterBuilder(const std::string& name, Builder builder) { Builders()[name] = std::move(builder); }

SceneManager::SceneManager(World& w) : world(w) {}
SceneManager::~SceneManager() = default;

bool SceneManager::LoadBuildList(const std::filesystem::path& dir) {
    contentDir = dir;
    buildList.clear();
    std::filesystem::path file = dir / "build.json";
    if (!std::filesystem::exists(file)) return true;
    Result<nlohmann::json> read = SceneLoader::ReadJsonFile(file);
    if (!read.ok()) {
        Log::Error("Build list: " + read.ErrorText());
        return false;
    }
    const nlohmann::json& doc = read.value;
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        Log::Error("Build list: " + file.string() + ": expected {\"scenes\": [names...]}");
        return false;
    }
    for (const auto& s : doc["scenes"]) {
        if (!s.is_string()) {
            Log::Error("Build list: " + file.string() + ": every scene entry must be a name");
            buildList.clear();
            return false;
        }
        buildList.push_back(s.get<std::string>());
    }
    return true;
}

// Returns -1 for a scene that is not listed, and the lower index if a name is listed twice.
int SceneManager::BuildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < buildList.size(); ++i)
        if (buildList[i] == name) return static_cast<int>(i);
    return -1;
}

// An index out of range gives an empty name, which the index forms of the load calls treat as an
// error.
std::string SceneManager::NameOfBuildIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(buildList.size())) return {};
    return buildList[static_cast<size_t>(index)];
}

// Builders are checked first, so a registered name need not pass the path test or have a file.
bool SceneManager::Exists(const std::string& name) const {
    if (Builders().count(name)) return true;
    if (!SafeSceneName(name)) return false;
    return std::filesystem::exists(contentDir / "scenes" / (name + ".json"));
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    ENGINE_FAIL_IF(!Exists(name), "LoadScene: no scene named '" + name + "'");
    Request r;
    r.name = name;
    r.mode = mode;
    r.requestedFrame = world.clock.frameCount;
    pending.push_back(std::move(r));
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    std::string name = NameOfBuildIndex(buildIndex);
    if (name.empty()) {
        Log::Error("LoadScene: build index " + std::to_string(buildIndex) + " is outside 0.." +
                   std::to_string(static_cast<int>(buildList.size()) - 1));
        return;
    }
    LoadScene(name, mode);
}

// The caller and the queued request share the operation. An unknown name returns one that is
// already done and failed, never null, so callers can poll it in the usual way.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    if (!Exists(name)) {
        op->failed = true;
        op->isDone = true;
        op->error = "no scene named '" + name + "'";
        Log::Error("LoadSceneAsync: " + op->error);
        return op;
    }
    Request r;
    r.name = name;
    r.mode = mode;
    r.op = op;
    // ProcessPending compares this with the current frame to hold the request over until a later
    // one.
    r.requestedFrame = world.clock.frameCount;
    pending.push_back(std::move(r));
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    std::string name = NameOfBuildIndex(buildIndex);
    if (name.empty()) {
        auto op = std::make_shared<AsyncOperation>();
        op->failed = op->isDone = true;
        op->error = "build index " + std::to_string(buildIndex) + " is not in the build list";
        Log::Error("LoadSceneAsync: " + op->error);
        return op;
    }
    return LoadSceneAsync(name, mode);
}

// The scene has to be loaded when this is called. If something else removes it before the request
// runs, the operation still ends as done.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!IsLoaded(name)) {
        op->failed = op->isDone = true;
        op->error = "scene '" + name + "' is not loaded";
        Log::Warning("UnloadSceneAsync: " + op->error);
        return op;
    }
    Request r;
    r.kind = Request::Kind::Unload;
    r.name = name;
    r.op = op;
    r.requestedFrame = world.clock.frameCount;
    pending.push_back(std::move(r));
    return op;
}

// A scene outside the build list has index -1 and is reloaded by name. The reload is queued, so
// the current scene stays usable until then.
void SceneManager::ReloadActiveScene() {
    if (!activeScene) return;
    if (activeScene->buildIndex >= 0) LoadScene(activeScene->buildIndex);
    else LoadScene(activeScene->name);
}

bool SceneManager::ReadDocument(Request& r) {
    r.read = true;
    if (Builders().count(r.name)) return true;
    Result<nlohmann::json> read = SceneLoader::ReadJsonFile(contentDir / "scenes" / (r.name + ".json"));
    if (!read.ok()) {
        const std::string error = read.ErrorText();
        Log::Error("Scene load failed: " + error);
        if (r.op) {
            r.op->failed = r.op->isDone = true;
            r.op->error = error;
        }
        return false;
    }
    r.document = std::move(read.value);
    return true;
}

// A null document selects the builder, so pass null just for a name that has one. Returns null
// with the error text set if the document fails, after taking the new scene off the list again.
Scene* SceneManager::Build(const std::string& name, const nlohmann::json* document, std::string& error) {
    auto scene = std::make_unique<Scene>(name, BuildIndexOf(name), nextHandle++);
    Scene* raw = scene.get();
    // Listed before its objects are made. The raw pointer stays good when the vector grows,
    // because the Scene itself lives on the heap.
    scenes.push_back(std::move(scene));
    std::vector<GameObject*> created;
    if (auto it = Builders().find(name); it != Builders().end() && !document) {
        it->second(world, *raw);
    } else {
        LoadResult result = SceneLoader::BuildScene(world, *raw, *document, "scenes/" + name + ".json", false);
        if (!result.ok()) {
            error = result.ErrorText();
            std::erase_if(scenes, [raw](const auto& s) { return s.get() == raw; });
            return nullptr;
        }
        created = std::move(result.created);
    }
    raw->loaded = true;
    // Awake happens after activation decides which scene is active.
    raw->pendingActivation = std::move(created);
    return raw;
}

// Builds first and touches the other scenes only after that has worked. On failure it fills in the
// operation, if there is one, and returns null.
Scene* SceneManager::Activate(Request& r) {
    std::string error;
    bool fromBuilder = Builders().count(r.name) > 0;
    Scene* scene = Build(r.name, fromBuilder ? nullptr : &r.document, error);
    if (!scene) {
        Log::Error("Scene load failed:\n" + error);
        if (r.op) {
            r.op->failed = r.op->isDone = true;
            r.op->error = error;
        }
        return nullptr;
    }
    if (r.mode == LoadSceneMode::Single) {
        // Collected in a list of its own because Unload erases from scenes, which would break a
        // loop running over it.
        std::vector<Scene*> old;
        for (auto& s : scenes)
            if (s.get() != scene && s.get() != persistent) old.push_back(s.get());
        for (Scene* s : old) Unload(*s);
        // Has to come after the unloading, since Unload moves activeScene to another remaining
        // scene when the active one goes.
        activeScene = scene;
    } else if (!activeScene) {
        activeScene = scene;
    }
    SceneLoader::Activate(world, scene->pendingActivation);
    scene->pendingActivation.clear();
    if (r.op) {
        r.op->progress = 1;
        r.op->isDone = true;
    }
    // Iterates over a copy so that a listener may add or remove listeners. One removed during this
    // round is still called in it.
    auto listeners = loadedListeners;
    for (auto& [id, listener] : listeners) listener(*scene, r.mode);
    return scene;
}

Scene* SceneManager::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
    ENGINE_FAIL_IF(!Exists(name), "LoadScene: no scene named '" + name + "'", nullptr);
    Request r;
    r.name = name;
    r.mode = mode;
    if (!ReadDocument(r)) return nullptr;
    return Activate(r);
}

// If several loaded scenes share the name, the one listed first is unloaded.
bool SceneManager::UnloadSceneNow(const std::string& name) {
    Scene* scene = GetSceneByName(name);
    if (!scene || scene == persistent) return false;
    Unload(*scene);
    return true;
}

void SceneManager::Unload(Scene& scene) {
    // Stops a second unload of the same scene if destroying its objects leads back here.
    if (scene.unloading) return;
    scene.unloading = true;
    scene.loaded = false;
    world.DestroyScene(scene);
    // The reference dangles once the scene is erased, so the code below compares this address and
    // does not follow it.
    Scene* raw = &scene;
    std::erase_if(scenes, [raw](const auto& s) { return s.get() == raw; });
    if (activeScene == raw) {
        activeScene = nullptr;
        for (auto& s : scenes)
            if (s.get() != persistent) {
                activeScene = s.get();
                break;
            }
    }
}

void SceneManager::ProcessPending() {
    if (pending.empty()) return;
    std::vector<Request> requests;
    // Waking objects and calling listeners can queue further requests. With the queue swapped out,
    // those land in pending and do not disturb this loop.
    requests.swap(pending);
    std::vector<Request> keep;
    for (auto& r : requests) {
        if (r.kind == Request::Kind::Unload) {
            if (Scene* s = GetSceneByName(r.name); s && s != persistent) Unload(*s);
            // Needs no null check, as UnloadSceneAsync gives its requests an operation.
            r.op->progress = 1;
            r.op->isDone = true;
            continue;
        }
        if (!r.op) {
            // Plain LoadScene: complete at this frame's end.
            if (ReadDocument(r)) Activate(r);
            continue;
        }
        if (world.clock.frameCount == r.requestedFrame) {
            // Reading takes the frame after the request; progress then stands
            // at 0.9 until activation is allowed.
            keep.push_back(std::move(r));
            continue;
        }
        if (!r.read) {
            // A failed read drops the request; ReadDocument has already marked the operation as
            // done and failed.
            if (!ReadDocument(r)) continue;
            r.op->progress = 0.9f;
        }
        if (!r.op->allowSceneActivation) {
            keep.push_back(std::move(r));
            continue;
        }
        Activate(r);
    }
    // Requests made while these ran go after the held ones.
    for (auto& r : pending) keep.push_back(std::move(r));
    pending = std::move(keep);
}

void SceneManager::UnloadAll() {
    pending.clear();
    while (!scenes.empty()) {
        Scene& s = *scenes.back();
        // Cleared before the scene is destroyed, so the pointer does not outlive it and a later
        // PersistentScene call makes a new one.
        if (&s == persistent) persistent = nullptr;
        Unload(s);
    }
    activeScene = nullptr;
}

// Refuses null, a scene that is not loaded and the persistent scene, leaving the active scene
// unchanged.
bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !scene->loaded || scene == persistent) return false;
    activeScene = scene;
    return true;
}

// Returns the first match even if it is being unloaded, which is why IsLoaded also checks the
// flag. While a scene is being reloaded, the old and new one share a name and the old one is found
// first.
Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& s : scenes)
        if (s->name == name && s.get() != persistent) return s.get();
    return nullptr;
}

bool SceneManager::IsLoaded(std::string_view name) const {
    Scene* s = GetSceneByName(name);
    return s && s->loaded;
}

// Requests that ProcessPending has taken out of the queue are not seen here while it runs.
bool SceneManager::IsPending(std::string_view name) const {
    for (const auto& r : pending)
        if (r.kind == Request::Kind::Load && r.name == name) return true;
    return false;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes)
        if (s.get() != persistent && s->loaded) out.push_back(s.get());
    return out;
}

Scene& SceneManager::PersistentScene() {
    if (!persistent) {
        scenes.push_back(std::make_unique<Scene>(PersistentSceneName, -1, nextHandle++));
        persistent = scenes.back().get();
        persistent->loaded = true;
    }
    return *persistent;
}

// The placeholder has no build index and gets no special treatment, so the next single load
// unloads it like an ordinary scene.
Scene& SceneManager::EnsureActiveScene() {
    if (!activeScene) {
        scenes.push_back(std::make_unique<Scene>("Untitled", -1, nextHandle++));
        activeScene = scenes.back().get();
        activeScene->loaded = true;
    }
    return *activeScene;
}

// The id returned is what RemoveSceneLoadedListener needs. Ids count up and are not reused, so an
// old one cannot remove a newer listener.
int SceneManager::AddSceneLoadedListener(std::function<void(Scene&, LoadSceneMode)> listener) {
    int id = nextListenerId++;
    loadedListeners.emplace_back(id, std::move(listener));
    return id;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
    std::erase_if(loadedListeners, [id](const auto& l) { return l.first == id; });
}

}  // namespace engine
