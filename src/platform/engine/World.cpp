#include "platform/engine/World.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <limits>
#include <unordered_map>

#include "platform/engine/Application.h"
#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/Result.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SystemCatalog.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"

#ifndef CITY_CONTENT_DIR
// Last resort for the content folder, used when neither the options nor the environment name one.
#define CITY_CONTENT_DIR "content"
#endif

namespace engine {
namespace {
// Set by the constructor and cleared at the end of the destructor, so it is null between worlds.
World* current = nullptr;

std::vector<std::function<void()>>& ResetHooks() {
    // A function-local static, so hooks can be added during static initialisation, whatever the
    // order of the globals.
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

// Lists a parent before its children. Instantiate and ActivateLoaded depend on that order.
void CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().Children()) CollectSubtree(child->gameObject(), out);
}
}  // namespace

World* World::Current() { return current; }

// Hooks stay registered for the whole process and run again for each new World.
void World::AddProcessResetHook(std::function<void()> hook) { ResetHooks().push_back(std::move(hook)); }

World::World(WorldOptions opts) : options(std::move(opts)) {
    assert(!current && "Only one World may exist at a time: destroy the previous one first");
    current = this;
    if (options.contentDir.empty()) {
        const char* env = std::getenv("CITY_CONTENT_DIR");
        options.contentDir = env && *env ? env : CITY_CONTENT_DIR;
    }
    random.Seed(options.seed);
    Application::ResetQuit();
    for (auto& hook : ResetHooks()) hook();
    sceneManager = std::make_unique<SceneManager>(*this);
    sceneManager->LoadBuildList(options.contentDir);
    if (options.persistPrefs) {
        prefs.Open(options.prefsFile.empty() ? PreferenceStore::DefaultPath() : options.prefsFile);
    }
    std::filesystem::path settingsFile = options.contentDir / "settings.json";
    if (std::filesystem::exists(settingsFile)) settings.LoadFile(settingsFile);
    // Made now rather than by first use, so every scene runs them in one order.
    for (const SystemCatalog::Entry& entry : SystemCatalog::Global().Entries()) {
        bool made = false;
        for (const auto& s : systems) made = made || s.key == entry.type;
        if (!made) AddSystem(entry.type, entry.create(*this));
    }
}

WorldSystem& World::AddSystem(std::type_index key, std::unique_ptr<WorldSystem> system) {
    const int listed = SystemCatalog::Global().IndexOf(key);
    const int order = listed < 0 ? std::numeric_limits<int>::max() : listed;
    // A system's constructor may have made the same one (through System<T>) meanwhile.
    for (const auto& s : systems)
        if (s.key == key) return *s.system;
    auto at = std::find_if(systems.begin(), systems.end(), [&](const SystemEntry& s) { return s.order > order; });
    WorldSystem& ref = *system;
    systems.insert(at, SystemEntry{key, std::move(system), order});
    return ref;
}

World::~World() {
    // Scenes go first, because OnDisable and OnDestroy may still use the systems, the preferences
    // and World::Current(). Flushing afterwards also saves what those hooks wrote.
    sceneManager->UnloadAll();
    systems.clear();
    if (options.persistPrefs) prefs.Flush();
    current = nullptr;
}

TypeRegistry& World::Registry() const { return TypeRegistry::Global(); }

Scene* World::ActiveSceneForCreation() { return &sceneManager->EnsureActiveScene(); }

GameObject* World::CreateConstructing(std::string name, Scene& scene) {
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, scene, std::move(name)));
    ++objectsBuilt;
    object->constructing = true;
    GameObject* raw = object.get();
    scene.objects.push_back(std::move(object));
    return raw;
}

GameObject* World::CreateGameObject(std::string name, Scene* scene) {
    Scene* target = scene ? scene : ActiveSceneForCreation();
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, *target, std::move(name)));
    ++objectsBuilt;
    GameObject* raw = object.get();
    target->objects.push_back(std::move(object));
    return raw;
}

void World::DiscardConstructing(GameObject& object) {
    for (auto& c : object.components) {
        c->destroyed = true;
        instances.OnDestroyed(*c);
        sequences.StopAll(c.get());
        sequences.CancelAllInvokes(c.get());
    }
    listsDirty = true;
    CompactLists();
    if (Transform* parent = object.transform().parent()) std::erase(parent->children, &object.transform());
    for (Transform* child : object.transform().children) child->parentTransform = nullptr;
    std::erase_if(object.owningScene->objects, [&](const auto& o) { return o.get() == &object; });
    ++objectsDestroyed;
}

void World::ActivateLoaded(const std::vector<GameObject*>& created) {
    // All objects leave construction before the first Awake, so an Awake can already find the rest
    // of the hierarchy. A parent's state must be set before a child reads it.
    for (GameObject* o : created) {
        o->constructing = false;
        GameObject* parent = o->Parent();
        o->activeInTree = o->active && (!parent || parent->activeInTree);
    }
    // Parents come before children in `created`, so Awake runs top down.
    for (GameObject* o : created) {
        // Tested again here because an Awake earlier in the loop may have switched this object off
        // or destroyed it.
        if (!o->activeInTree || o->destroying) continue;
        // Indexed because Awake may add components and move the vector's storage. Added ones are
        // enabled on attachment, and the second visit here has no effect.
        for (size_t i = 0; i < o->components.size(); ++i) {
            Component* c = o->components[i].get();
            if (c != o->transformComponent) EnableComponent(*c);
        }
    }
}

void World::OnComponentAttached(Component& component) {
    if (component.hooks & HookUpdate) updateList.push_back(&component);
    if (component.hooks & HookFixedUpdate) fixedList.push_back(&component);
    if (component.hooks & HookLateUpdate) lateList.push_back(&component);
    if (component.hooks & HookGuiPass) guiList.push_back(&component);
    instances.OnAttached(component);
    if (!component.owner->constructing) EnableComponent(component);
}

void World::EnableComponent(Component& c) {
    if (c.destroyed || !c.owner->activeInTree || c.owner->constructing) return;
    if (!c.awoken) {
        c.awoken = true;
        c.Awake();
        if (c.destroyed || !c.owner->activeInTree) return;
    }
    if (!c.enabled || c.enabledCalled) return;
    c.enabledCalled = true;
    instances.OnEnabled(c);
    c.OnEnable();
    if (!c.started && !c.startQueued) {
        c.startQueued = true;
        startQueue.emplace_back(&c);
    }
}

void World::DisableComponent(Component& c) {
    if (!c.enabledCalled) return;
    c.enabledCalled = false;
    instances.OnDisabled(c);
    c.OnDisable();
}

bool World::Visible(const Component* c, bool includeInactive) const {
    if (c->destroyed || c->owner->destroying || c->owner->constructing) return false;
    return includeInactive || c->owner->activeInTree;
}

// Unfiltered: includes inactive components and those of objects under construction or being
// destroyed. Visible holds the test for those states.
std::vector<Component*> World::AllComponents() const {
    std::vector<Component*> out;
    for (const auto& scene : sceneManager->Scenes())
        for (const auto& object : scene->objects)
            for (const auto& c : object->components) out.push_back(c.get());
    return out;
}

std::vector<GameObject*> World::AllObjects() const {
    std::vector<GameObject*> out;
    for (const auto& scene : sceneManager->Scenes())
        for (const auto& object : scene->objects)
            if (!object->destroying && !object->constructing) out.push_back(object.get());
    return out;
}

GameObject* World::Find(std::string_view nameOrPath) const {
    // A slash anywhere makes this a comparison with the full path, otherwise with the bare name.
    // Only active objects match, and the first in scene and list order wins.
    bool isPath = nameOrPath.find('/') != std::string_view::npos;
    for (const auto& scene : sceneManager->Scenes())
        for (const auto& object : scene->objects) {
            GameObject* o = object.get();
            if (o->destroying || o->constructing || !o->activeInTree) continue;
            if (isPath ? o->Path() == nameOrPath : o->name == nameOrPath) return o;
        }
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& scene : sceneManager->Scenes())
        for (const auto& object : scene->objects)
            if (!object->destroying && !object->constructing && object->activeInTree && object->tag == tag)
                return object.get();
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& scene : sceneManager->Scenes())
        for (const auto& object : scene->objects)
            if (!object->destroying && !object->constructing && object->activeInTree && object->tag == tag)
                out.push_back(object.get());
    return out;
}

// --- copies and templates ---

GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
    std::vector<GameObject*> sources;
    CollectSubtree(const_cast<GameObject&>(original), sources);
    std::unordered_map<Object*, Object*> map;
    std::vector<GameObject*> created;
    std::vector<std::pair<Component*, Component*>> pairs;
    Scene* scene = parent ? parent->gameObject().scene() : ActiveSceneForCreation();
    for (GameObject* src : sources) {
        GameObject* copy = CreateConstructing(src == &original ? src->name + "(Clone)" : src->name, *scene);
        created.push_back(copy);
        copy->tag = src->tag;
        copy->layerIndex = src->layerIndex;
        copy->active = src->active;
        map[src] = copy;
        map[&src->transform()] = &copy->transform();
        for (const auto& c : src->components) {
            if (c.get() == src->transformComponent || c->destroyed) continue;
            if (!c->type || !c->type->create) {
                Log::Error("Instantiate: a component of '" + src->name + "' is of an unregistered type and is not copied");
                continue;
            }
            Component* dst = copy->AddComponent(c->type->create(), c->type->hooks, c->type->type);
            dst->enabled = c->enabled;
            map[c.get()] = dst;
            pairs.emplace_back(c.get(), dst);
        }
    }
    // Hierarchy and local poses.
    for (size_t i = 0; i < sources.size(); ++i) {
        Transform& from = sources[i]->transform();
        Transform& to = created[i]->transform();
        if (i == 0) {
            if (parent) {
                to.SetParent(parent, false);
                to.SetLocalPosition(from.localPosition());
                to.SetLocalRotation(from.localRotation());
                to.SetLocalScale(from.localScale());
            } else {
                to.SetLocalPosition(from.position());
                to.SetLocalRotation(from.rotation());
                to.SetLocalScale(from.lossyScale());
            }
        } else {
            auto* p = static_cast<Transform*>(map[from.parent()]);
            to.SetParent(p, false);
            to.SetLocalPosition(from.localPosition());
            to.SetLocalRotation(from.localRotation());
            to.SetLocalScale(from.localScale());
        }
    }
    RefRemap remap = [&map](Object* o) -> Object* {
        auto it = map.find(o);
        return it == map.end() ? o : it->second;
    };
    for (auto& pair : pairs) {
        // Named copies: clang 14 cannot capture structured bindings in a lambda.
        auto* from = pair.first;
        auto* to = pair.second;
        from->type->ForEachField([&](const FieldInfo& f) { f.copy(from, to, remap); });
    }
    ActivateLoaded(created);
    return created.front();
}

const nlohmann::json* World::TemplateDocument(const std::string& name) {
    auto it = templates.find(name);
    if (it != templates.end()) return it->second.get();
    std::filesystem::path file = options.contentDir / "templates" / (name + ".json");
    Result<nlohmann::json> read = Status::Error("'" + name + "' is not a template name");
    if (!name.empty() && name.find("..") == std::string::npos && name.find('/') == std::string::npos)
        read = SceneLoader::ReadJsonFile(file);
    auto document = std::make_unique<nlohmann::json>(std::move(read.value));
    if (!read.ok()) {
        Log::Error("Template: " + read.ErrorText());
        templates[name] = nullptr;
        return nullptr;
    }
    return (templates[name] = std::move(document)).get();
}

GameObject* World::InstantiateTemplate(std::string_view name, Transform* parent) {
    LoadResult result = SceneLoader::BuildTemplate(*this, std::string(name), parent);
    if (!result.ok()) {
        Log::Error(result.ErrorText());
        return nullptr;
    }
    return result.roots.front();
}

GameObject* World::InstantiateTemplate(std::string_view name, const Vector3& position, const Quaternion& rotation,
                                       Transform* parent) {
    // Placed before Awake, so the template's components wake up where they stand.
    LoadResult result;
    const nlohmann::json* document = TemplateDocument(std::string(name));
    if (!document) return nullptr;
    // A copy is changed, so the cached template keeps its own pose.
    nlohmann::json placed = *document;
    auto& t = placed["transform"];
    if (!t.is_object()) t = nlohmann::json::object();
    t["position"] = {position.x, position.y, position.z};
    t["rotation"] = {{"x", rotation.x}, {"y", rotation.y}, {"z", rotation.z}, {"w", rotation.w}};
    // The changed document goes into the cache under a temporary key, which BuildTemplate receives
    // as the template's name. The leading control character keeps it apart from ordinary names,
    // and it is erased afterwards so the pose does not linger.
    std::string key = "\x01placed:" + std::string(name);
    templates[key] = std::make_unique<nlohmann::json>(std::move(placed));
    result = SceneLoader::BuildTemplate(*this, key, parent);
    templates.erase(key);
    if (!result.ok()) {
        Log::Error(result.ErrorText());
        return nullptr;
    }
    GameObject* root = result.roots.front();
    // The arguments are world values, so under a parent they are applied once more through the
    // world setters.
    if (parent) root->transform().SetPositionAndRotation(position, rotation);
    return root;
}

// --- destruction ---

void World::Destroy(GameObject* object, float delay) {
    // Marked objects are already queued, alone or with an ancestor, so a second request is
    // ignored.
    if (!object || object->destroying) return;
    if (delay > 0) {
        // Due in scaled time: a delay of 2 at time 10 falls due at 12, and not while timeScale is
        // 0. Until then the object stays fully usable.
        timedDestroys.push_back(TimedDestroy{Ref<Object>(object), true, clock.timeExact + delay});
        return;
    }
    std::vector<GameObject*> subtree;
    CollectSubtree(*object, subtree);
    // The searches skip the subtree from now on, but its hooks still run until ProcessDestroys.
    // Queuing the root is enough, as the rest goes with it.
    for (GameObject* o : subtree) o->destroying = true;
    pendingObjectDestroys.emplace_back(object);
}

void World::Destroy(Component* component, float delay) {
    if (!component || component->destroyed) return;
    ENGINE_FAIL_IF(component == component->owner->transformComponent,
                   "Destroy: the transform of '" + component->owner->name + "' cannot be removed; destroy the object");
    if (delay > 0) {
        timedDestroys.push_back(TimedDestroy{Ref<Object>(component), false, clock.timeExact + delay});
        return;
    }
    pendingComponentDestroys.emplace_back(component);
}

void World::TeardownComponent(Component& c) {
    if (c.destroyed) return;
    DisableComponent(c);
    sequences.StopAll(&c);
    sequences.CancelAllInvokes(&c);
    if (c.awoken && &c != c.owner->transformComponent) c.OnDestroy();
    c.destroyed = true;
    instances.OnDestroyed(c);
    listsDirty = true;
}

void World::DestroyObjectNow(GameObject& object) {
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree) o->destroying = true;
    for (GameObject* o : subtree)
        for (size_t i = 0; i < o->components.size(); ++i) DisableComponent(*o->components[i]);
    for (GameObject* o : subtree)
        for (size_t i = 0; i < o->components.size(); ++i) TeardownComponent(*o->components[i]);
    // Components are freed below: no list may still point at them.
    CompactLists();
    if (Transform* parent = object.transform().parent()) std::erase(parent->children, &object.transform());
    object.transform().parentTransform = nullptr;
    // Sorted for look-ups: a hash set would allocate a node per object.
    std::sort(subtree.begin(), subtree.end());
    objectsDestroyed += subtree.size();
    Scene* scene = object.owningScene;
    std::erase_if(scene->objects,
                  [&](const auto& o) { return std::binary_search(subtree.begin(), subtree.end(), o.get()); });
}

void World::DestroyComponentNow(Component& component) {
    TeardownComponent(component);
    // Has to come before the erase, which frees the component the lists may still point at.
    CompactLists();
    auto& list = component.owner->components;
    std::erase_if(list, [&](const auto& c) { return c.get() == &component; });
}

// Frees the subtree before returning instead of at the end of the frame, so pointers to it are
// dead afterwards.
void World::DestroyImmediate(GameObject* object) {
    if (!object) return;
    DestroyObjectNow(*object);
}

void World::CompactLists() {
    if (instances.NeedsCompacting()) instances.Compact();
    if (!listsDirty) return;
    auto gone = [](Component* c) { return !c || c->destroyed; };
    std::erase_if(updateList, gone);
    std::erase_if(fixedList, gone);
    std::erase_if(lateList, gone);
    std::erase_if(guiList, gone);
    listsDirty = false;
}

void World::ProcessDestroys() {
    for (size_t i = 0; i < timedDestroys.size();) {
        TimedDestroy& t = timedDestroys[i];
        Object* target = t.target.Get();
        // The target was already destroyed some other way, so the entry is dropped. After an erase
        // the index stays, as the next entry has moved into its place.
        if (!target) {
            timedDestroys.erase(timedDestroys.begin() + static_cast<long>(i));
            continue;
        }
        // The small tolerance keeps rounding in the summed time from delaying a destroy by a
        // frame.
        if (clock.timeExact + 1e-9 >= t.due) {
            // Without a delay this only queues, and the loop below frees the target in this same
            // call.
            if (t.isObject) Destroy(static_cast<GameObject*>(target));
            else Destroy(static_cast<Component*>(target));
            timedDestroys.erase(timedDestroys.begin() + static_cast<long>(i));
            continue;
        }
        ++i;
    }
    // OnDestroy may destroy more; bounded so a cycle cannot hang the frame.
    for (int round = 0; round < 16 && (!pendingObjectDestroys.empty() || !pendingComponentDestroys.empty()); ++round) {
        std::vector<Ref<Component>> components;
        // Swapped out first, so whatever a hook queues meanwhile lands in the member list and
        // waits for the next round. After 16 rounds the remainder is left for the next call.
        components.swap(pendingComponentDestroys);
        for (auto& ref : components)
            if (Component* c = ref.Get()) DestroyComponentNow(*c);
        std::vector<Ref<GameObject>> objects;
        objects.swap(pendingObjectDestroys);
        for (auto& ref : objects)
            if (GameObject* o = ref.Get()) DestroyObjectNow(*o);
    }
}

void World::DestroyScene(Scene& scene) {
    // Hooks may create objects in this scene: index loops, and repeat until empty.
    for (size_t i = 0; i < scene.objects.size(); ++i) scene.objects[i]->destroying = true;
    for (size_t i = 0; i < scene.objects.size(); ++i) {
        GameObject* o = scene.objects[i].get();
        for (size_t k = 0; k < o->components.size(); ++k) DisableComponent(*o->components[k]);
    }
    for (int round = 0; round < 16 && !scene.objects.empty(); ++round) {
        for (size_t i = 0; i < scene.objects.size(); ++i) {
            GameObject* o = scene.objects[i].get();
            o->destroying = true;
            for (size_t k = 0; k < o->components.size(); ++k) TeardownComponent(*o->components[k]);
        }
        CompactLists();
        objectsDestroyed += scene.objects.size();
        auto objects = std::move(scene.objects);
        scene.objects.clear();
        for (auto& o : objects) {
            o->transform().parentTransform = nullptr;
            o->transform().children.clear();
        }
        objects.clear();
    }
}

void World::MoveToScene(GameObject& object, Scene& target) {
    Scene* source = object.owningScene;
    if (source == &target) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    std::sort(subtree.begin(), subtree.end());
    for (auto& o : source->objects) {
        if (std::binary_search(subtree.begin(), subtree.end(), o.get())) {
            o->owningScene = &target;
            target.objects.push_back(std::move(o));
        }
    }
    std::erase_if(source->objects, [](const auto& o) { return !o; });
}

void World::KeepAcrossLoads(GameObject* object) {
    if (!object) return;
    GameObject* root = &object->transform().root().gameObject();
    MoveToScene(*root, sceneManager->PersistentScene());
}

// --- the frame ---

void World::RunStarts() {
    startScratch.clear();
    startScratch.swap(startQueue);
    for (auto& ref : startScratch) {
        Component* c = ref.Get();
        if (!c) continue;
        c->startQueued = false;
        if (c->started || !c->IsActiveAndEnabled()) continue;
        c->started = true;
        ++componentsStarted;
        c->Start();
    }
    startScratch.clear();
}

void World::RunHook(std::vector<Component*>& list, void (Component::*hook)()) {
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        // Requiring `started` keeps a hook from running before Start, also for components attached
        // while this loop runs.
        if (c && c->started && c->enabled && !c->destroyed && c->owner->activeInTree) (c->*hook)();
    }
}

void World::Step(float realDelta) {
    assert(current == this && "World::Step on a world that is not the current one");
    float real = realDelta >= 0 ? realDelta : options.headlessFrameStep;
    ++clock.frameCount;
    clock.unscaledDeltaTime = real;
    clock.unscaledTimeExact += real;
    clock.unscaledTime = static_cast<float>(clock.unscaledTimeExact);
    float scaled = std::min(real, clock.maximumDeltaTime) * clock.timeScale;
    clock.deltaTime = scaled;
    clock.timeExact += scaled;
    clock.time = static_cast<float>(clock.timeExact);

    for (auto& s : systems) s.system->BeforeFrame();
    RunStarts();

    fixedAccumulator += scaled;
    float frameDelta = clock.deltaTime;
    int steps = 0;
    while (fixedAccumulator + 1e-7 >= clock.fixedDeltaTime && steps < 8) {
        fixedAccumulator -= clock.fixedDeltaTime;
        ++steps;
        clock.inFixedStep = true;
        clock.deltaTime = clock.fixedDeltaTime;
        clock.fixedTime += clock.fixedDeltaTime;
        RunHook(fixedList, &Component::FixedUpdate);
        for (size_t i = 0; i < systems.size(); ++i) systems[i].system->FixedStep(clock.fixedDeltaTime);
        clock.inFixedStep = false;
    }
    // A stall drops fixed steps rather than spiralling.
    if (steps == 8 && fixedAccumulator > clock.fixedDeltaTime) fixedAccumulator = 0;
    clock.deltaTime = frameDelta;

    RunHook(updateList, &Component::Update);
    sequences.ResumeAfterUpdate();
    for (size_t i = 0; i < systems.size(); ++i) systems[i].system->Animate(clock.deltaTime);
    RunHook(lateList, &Component::LateUpdate);
    for (size_t i = 0; i < systems.size(); ++i) systems[i].system->AfterLateUpdate();
    RunHook(guiList, &Component::OnGuiPass);
    for (size_t i = 0; i < systems.size(); ++i) systems[i].system->Gui();

    sequences.ResumeAtEndOfFrame();
    ProcessDestroys();
    sceneManager->ProcessPending();
    ProcessDestroys();
    CompactLists();
    if (options.persistPrefs && prefs.IsDirty()) prefs.Flush();
    for (size_t i = 0; i < systems.size(); ++i) systems[i].system->EndFrame();
}

void World::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void World::RunFor(float seconds) {
    // The slack keeps rounding from adding an extra frame at the end.
    double end = clock.timeExact + seconds - 1e-6;
    // Scaled time stands still at timeScale 0, so the number of steps is bounded too.
    int guard = 0;
    while (clock.timeExact < end && guard++ < 10'000'000) Step();
}

// Measures the limit in unscaled time, so it also runs out while the game is paused. The condition
// is tested before the first step and again after the last, so a limit of 0 just reports its
// present state.
bool World::RunUntil(const std::function<bool()>& condition, float maxSeconds) {
    double end = clock.unscaledTimeExact + maxSeconds;
    while (!condition()) {
        if (clock.unscaledTimeExact >= end) return false;
        Step();
    }
    return true;
}

}  // namespace engine
