#pragma once
// One running game: clock, scenes and their objects, sequences, systems,
// preferences, random generator and settings. Exactly one World exists at a
// time (World::Current()); tests make many, one after another, and nothing
// leaks from one to the next (static Instance slots read empty once their
// holder's world is gone).
//
// One frame (Step), in order:
//   1. input sampled (systems' BeforeFrame)
//   2. Start for components enabled since the last frame
//   3. fixed steps while accumulated game time allows: FixedUpdate, then
//      systems' FixedStep (physics step, trigger and collision callbacks)
//   4. Update
//   5. sequences and delayed calls whose wait is over resume
//   6. systems' Animate: navigation agents move, then animators advance and
//      hand root motion to OnRootMotion, then cut-scenes and tweens
//   7. LateUpdate, then systems' AfterLateUpdate
//   8. GUI pass (OnGuiPass, systems' Gui)
//   9. end of frame: end-of-frame sequences, destroys, scene loads and
//      unloads, preference writes reach the disk, systems' EndFrame
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/InstanceIndex.h"
#include "platform/engine/Math.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SequenceScheduler.h"
#include "platform/engine/Settings.h"
#include "platform/engine/WorldSystem.h"

namespace engine {

class SceneManager;
class TypeRegistry;

struct WorldOptions {
    std::filesystem::path contentDir;  // scenes, templates, settings; empty: the built-in default
    std::filesystem::path prefsFile;   // empty: PreferenceStore::DefaultPath()
    bool persistPrefs = true;          // false: the store lives in memory only
    float headlessFrameStep = 1.0f / 60.0f;
    uint64_t seed = 12345;
};

class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world now running, or null when none exists.
    static World* Current();

    Clock clock;
    Random random;
    PreferenceStore prefs;
    Settings settings;

    const WorldOptions& Options() const { return options; }
    const std::filesystem::path& ContentDir() const { return options.contentDir; }
    SequenceScheduler& Sequences() { return sequences; }
    SceneManager& Scenes() { return *sceneManager; }
    TypeRegistry& Registry() const;

    // --- objects ---
    // A new active object at the origin, in `scene` (the active scene when null).
    GameObject* CreateGameObject(std::string name, Scene* scene = nullptr);
    // Deep copy of a live object and its children: registered fields are
    // copied, references into the copied hierarchy point at the copy.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    // Builds an object from content/templates/<name>.json. Null (and logged) when it fails.
    GameObject* InstantiateTemplate(std::string_view name, Transform* parent = nullptr);
    GameObject* InstantiateTemplate(std::string_view name, const Vector3& position, const Quaternion& rotation,
                                    Transform* parent = nullptr);
    // Destroyed at the end of the frame, or after `delay` seconds of game time.
    void Destroy(GameObject* object, float delay = 0);
    void Destroy(Component* component, float delay = 0);
    // Destroyed at once. Not for use on the object whose hook is running.
    void DestroyImmediate(GameObject* object);
    // Moves a root object into the scene that survives single loads.
    void KeepAcrossLoads(GameObject* object);

    // --- look-ups (destroyed and destroying objects are never returned) ---
    GameObject* Find(std::string_view nameOrPath) const;  // active objects only
    GameObject* FindWithTag(std::string_view tag) const;  // active objects only
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // By type (T and types derived from it), in the order the components were
    // added; includeInactive also returns those on inactive objects. Each type's
    // list is kept by the world (InstanceIndex.h), so this costs what T has.
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& e : ListsOf<T>().attached)
            if (Visible(e.component, includeInactive)) return static_cast<T*>(e.typed);
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& e : ListsOf<T>().attached)
            if (Visible(e.component, includeInactive)) out.push_back(static_cast<T*>(e.typed));
        return out;
    }
    // The enabled components of type T on active objects (not being destroyed),
    // in the order they were enabled, read in place: for per-frame look-ups.
    template <class T> InstanceRange<T> EnabledInstances() const {
        return InstanceRange<T>(&ListsOf<T>().enabled, &InstanceIndex::EnabledEntryLive);
    }
    // Changes whenever a component of type T is attached, enabled, disabled
    // or destroyed (see InstanceIndex::Lists::changes).
    template <class T> uint64_t InstanceChanges() const { return ListsOf<T>().changes; }
    // Counts a change of a T that such readers may have sorted on (a collider
    // becoming a trigger), as if it had been disabled and enabled again.
    template <class T> void MarkInstancesChanged() { ++ListsOf<T>().changes; }
    // Every object of every loaded scene, in creation order.
    std::vector<GameObject*> AllObjects() const;
    // Objects built and destroyed and components started so far: benchmarks
    // tell the frames where objects come or go from the steady ones.
    uint64_t ObjectsBuilt() const { return objectsBuilt; }
    uint64_t ObjectsDestroyed() const { return objectsDestroyed; }
    uint64_t ComponentsStarted() const { return componentsStarted; }

    // --- time ---
    // Runs one frame; realDelta defaults to the headless step.
    void Step(float realDelta = -1);
    void RunFrames(int frames);
    // Runs frames until `seconds` of game time have passed.
    void RunFor(float seconds);
    // Runs frames until the condition holds or `maxSeconds` of real time pass;
    // returns whether it held.
    bool RunUntil(const std::function<bool()>& condition, float maxSeconds = 60);

    // --- systems ---
    // The world's systems: all those of SystemCatalog::Global(), made with the
    // world in the catalog's order; any other type is made on first use.
    template <class T> T& System() {
        std::type_index key(typeid(T));
        for (auto& entry : systems)
            if (entry.key == key) return static_cast<T&>(*entry.system);
        return static_cast<T&>(AddSystem(key, std::make_unique<T>(*this)));
    }
    // The systems' types in the order they run.
    std::vector<std::type_index> SystemOrder() const {
        std::vector<std::type_index> out;
        for (const auto& entry : systems) out.push_back(entry.key);
        return out;
    }
    template <class T> T* FindSystem() const {
        std::type_index key(typeid(T));
        for (auto& entry : systems)
            if (entry.key == key) return static_cast<T*>(entry.system.get());
        return nullptr;
    }

    // Hooks run at the creation of every World, to reset process-wide state
    // (static flags) so that each world starts as a fresh process would.
    static void AddProcessResetHook(std::function<void()> hook);

    // --- internal, for GameObject / loaders ---
    void OnComponentAttached(Component& component);
    void ActivateLoaded(const std::vector<GameObject*>& created);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void DestroyScene(Scene& scene);
    // Moves an object and its children into another scene (re-parenting across scenes).
    void MoveToScene(GameObject& object, Scene& scene);
    std::vector<Component*> AllComponents() const;
    GameObject* CreateConstructing(std::string name, Scene& scene);
    void DiscardConstructing(GameObject& object);
    // The parsed template file, cached for the world's life; null (logged) when missing or broken.
    const nlohmann::json* TemplateDocument(const std::string& name);
    Scene* ActiveSceneForCreation();

private:
    struct SystemEntry {
        std::type_index key;
        std::unique_ptr<WorldSystem> system;
        int order;  // place in the catalog; unlisted systems after all listed ones
    };
    struct TimedDestroy {
        Ref<Object> target;
        bool isObject;
        double due;
    };

    bool Visible(const Component* c, bool includeInactive) const;
    WorldSystem& AddSystem(std::type_index key, std::unique_ptr<WorldSystem> system);
    template <class T> InstanceIndex::Lists& ListsOf() const {
        const size_t slot = InstanceIndex::SlotOf<T>();
        if (InstanceIndex::Lists* lists = instances.Find(slot)) return *lists;
        return instances.Create(
            slot, [](Component* c) -> void* { return dynamic_cast<T*>(c); }, AllComponents());
    }
    void RunStarts();
    void RunHook(std::vector<Component*>& list, void (Component::*hook)());
    void ProcessDestroys();
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void TeardownComponent(Component& component);
    void RemoveFromLists(Component& component);
    void CompactLists();

    WorldOptions options;
    SequenceScheduler sequences{clock};
    std::unique_ptr<SceneManager> sceneManager;
    std::vector<SystemEntry> systems;
    mutable InstanceIndex instances;

    std::vector<Component*> updateList, fixedList, lateList, guiList;
    std::vector<Ref<Component>> startQueue;
    std::vector<Ref<GameObject>> pendingObjectDestroys;
    std::vector<Ref<Component>> pendingComponentDestroys;
    std::vector<TimedDestroy> timedDestroys;
    std::vector<Ref<Component>> startScratch;
    std::map<std::string, std::unique_ptr<nlohmann::json>> templates;
    double fixedAccumulator = 0;
    uint64_t objectsBuilt = 0;
    uint64_t objectsDestroyed = 0;
    uint64_t componentsStarted = 0;
    bool listsDirty = false;
};

}  // namespace engine
