#include "platform/engine/GameObject.h"

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/Result.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

namespace engine {

GameObject::GameObject(World& world, Scene& scene, std::string objectName)
    : name(std::move(objectName)), owningWorld(&world), owningScene(&scene) {
    auto transform = std::make_unique<Transform>();
    transform->owner = this;
    transform->awoken = true;
    transform->started = true;
    transformComponent = transform.get();
    components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

bool GameObject::IsDestroyed(const Component* c) { return c->destroyed; }

void GameObject::SetStatic(bool value) {
    if (isStatic == value) return;
    isStatic = value;
    if (owningScene) ++owningScene->staticRevision;
}

void GameObject::SetLayer(int layer) {
    ENGINE_FAIL_IF(layer < 0 || layer > 31,
                   "Object '" + name + "': layer " + std::to_string(layer) + " is outside 0..31");
    if (layer == layerIndex) return;
    layerIndex = layer;
    transformComponent->NotifyLayerChanged();
}

GameObject* GameObject::Parent() const {
    Transform* p = transformComponent->parent();
    return p ? &p->gameObject() : nullptr;
}

std::vector<GameObject*> GameObject::ChildObjects() const {
    std::vector<GameObject*> out;
    out.reserve(transformComponent->Children().size());
    for (Transform* t : transformComponent->Children()) out.push_back(&t->gameObject());
    return out;
}

std::string GameObject::Path() const {
    const GameObject* p = Parent();
    return p ? p->Path() + "/" + name : name;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component, uint32_t hooks, std::type_index type) {
    Component* raw = component.get();
    Attach(std::move(component), hooks, type);
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> component, uint32_t hooks, std::type_index type) {
    Component* raw = component.get();
    raw->owner = this;
    raw->hooks = hooks;
    raw->type = TypeRegistry::Global().Find(type);
    components.push_back(std::move(component));
    owningWorld->OnComponentAttached(*raw);
}

void GameObject::SetActive(bool value) {
    if (active == value) return;
    active = value;
    if (constructing) {
        activeInTree = active && (!Parent() || Parent()->activeInTree);
        return;
    }
    Transform* parentTransform = transformComponent->parent();
    RefreshActiveInHierarchy(parentTransform ? parentTransform->gameObject().activeInTree : true);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    bool now = active && parentActive;
    if (now == activeInTree) {
        // Children may still differ when this object was re-parented.
        for (Transform* child : transformComponent->Children()) child->gameObject().RefreshActiveInHierarchy(now);
        return;
    }
    activeInTree = now;
    // Hooks may add components or re-parent children: iterate by index and over a copy.
    std::vector<Transform*> children = transformComponent->Children();
    if (now) {
        // Awake and OnEnable go down the tree: a parent is ready before its children.
        for (size_t i = 0; i < components.size(); ++i)
            if (components[i].get() != transformComponent) owningWorld->EnableComponent(*components[i]);
        for (Transform* child : children) child->gameObject().RefreshActiveInHierarchy(activeInTree);
    } else {
        for (Transform* child : children) child->gameObject().RefreshActiveInHierarchy(activeInTree);
        for (size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i].get();
            if (c == transformComponent) continue;
            owningWorld->DisableComponent(*c);
            // A hidden object's sequences end.
            owningWorld->Sequences().StopAll(c);
        }
    }
}

}  // namespace engine
