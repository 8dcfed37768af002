#pragma once
// A named object in a scene: tag, layer (0..31), active flag, one Transform
// and an ordered list of components. Objects are owned by their scene and
// created and destroyed through the World.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/engine/Hooks.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace engine {

class Component;
class Transform;
class Scene;
class World;

class GameObject : public Object {
public:
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    // Never moves after load: the renderer may batch it and skip its updates.
    // Set it through SetStatic once the object is in play, so merged
    // scenery takes it in (or leaves it out).
    bool isStatic = false;
    void SetStatic(bool value);

    int layer() const { return layerIndex; }
    // Layers are 0..31; a value outside is refused and logged.
    void SetLayer(int layer);

    bool activeSelf() const { return active; }
    bool activeInHierarchy() const { return activeInTree; }
    // Shows or hides the object and its children: OnEnable / OnDisable run,
    // and hiding stops every sequence of the components below.
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }

    Transform& transform() const { return *transformComponent; }
    Scene* scene() const { return owningScene; }
    World& world() const { return *owningWorld; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component), HooksOf<T>(), std::type_index(typeid(T)));
        return raw;
    }
    // Adds a component that was built elsewhere (the registry's factories).
    Component* AddComponent(std::unique_ptr<Component> component, uint32_t hooks, std::type_index type);

    template <class T> T* GetComponent() const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsDestroyed(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsDestroyed(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its ancestors.
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->Parent())
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    // This object first, then its descendants depth first; inactive ones are
    // skipped unless includeInactive.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInTree) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (GameObject* child : ChildObjects())
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    GameObject* Parent() const;
    std::vector<GameObject*> ChildObjects() const;
    // "Root/Child/Leaf" from the scene root.
    std::string Path() const;
    // Destroy was asked for (it happens at the end of the frame).
    bool IsDestroying() const { return destroying; }
    // Being built by a loader: lifecycle calls wait until the whole file is read.
    bool IsConstructing() const { return constructing; }

private:
    friend class World;
    friend class Scene;
    friend class Transform;
    GameObject(World& world, Scene& scene, std::string name);

    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInTree) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (GameObject* child : ChildObjects()) child->CollectInChildren<T>(out, includeInactive);
    }
    static bool IsDestroyed(const Component* c);
    void Attach(std::unique_ptr<Component> component, uint32_t hooks, std::type_index type);
    void RefreshActiveInHierarchy(bool parentActive);

    World* owningWorld;
    Scene* owningScene;
    Transform* transformComponent = nullptr;
    std::vector<std::unique_ptr<Component>> components;
    int layerIndex = 0;
    bool active = true;
    bool activeInTree = true;
    bool destroying = false;
    bool constructing = false;  // being built by a loader: lifecycle waits until it is done
};

}  // namespace engine
