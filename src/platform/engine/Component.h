#pragma once
// Base of every behaviour component. The world calls the hooks in the frame
// order documented in World.h. A component runs only while it is enabled and
// its object is active in the hierarchy. Override hooks as public members:
// the world finds at compile time which per-frame hooks a type overrides.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

namespace engine {

class GameObject;
class Transform;
class World;
struct Clock;
class Collider;
struct Collision;
struct PointerEventData;
struct ComponentType;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    // Lifecycle. Awake runs once, when the object is first active (fields and
    // references of its scene or template are already set). OnEnable /
    // OnDisable follow the enabled flag and the hierarchy's active state.
    // Start runs once, at the start of the first frame after the component
    // was first enabled. OnDestroy runs before the component is freed, only
    // if Awake ran.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnGuiPass() {}
    virtual void OnDestroy() {}
    // Root motion of this object's animator, once per frame after animators advance.
    virtual void OnRootMotion() {}

    // Physics contacts, at the fixed step (both objects' components receive them).
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    // UI pointer events on this object's rect.
    virtual void OnPointerDown(const PointerEventData& /*event*/) {}
    virtual void OnDrag(const PointerEventData& /*event*/) {}
    virtual void OnPointerUp(const PointerEventData& /*event*/) {}
    virtual void OnPointerClick(const PointerEventData& /*event*/) {}

    // A registered field was written by name (scene file, inspector, script):
    // a component that mirrors its fields elsewhere takes the new value up.
    virtual void OnFieldWritten() {}

    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;
    World& world() const;
    const Clock& Time() const;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;

    // HookBits of the hooks this component's type overrides (Hooks.h).
    uint32_t HookMask() const { return hooks; }

    // The registered type, or null for a type that was never registered.
    const ComponentType* Type() const { return type; }
    // Registered type name, or "Component" when unregistered.
    std::string_view TypeName() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInParent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

    // Timed sequences owned by this component (see Sequence.h).
    SequenceHandle StartSequence(std::string_view name, Sequence sequence);
    void StopSequence(std::string_view name);
    void StopSequence(SequenceHandle handle);
    void StopAllSequences();
    bool IsSequenceRunning(std::string_view name) const;

    // Calls this component's registered operation `operation` (no argument)
    // after `delay` seconds of game time. Logs and does nothing when the type
    // has no such operation.
    void Invoke(std::string_view operation, float delay);
    // Calls `call` after `delay` seconds of game time, under `name`.
    void Invoke(std::string_view name, float delay, std::function<void()> call);
    void InvokeRepeating(std::string_view operation, float delay, float repeat);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

private:
    friend class GameObject;
    friend class World;
    friend class InstanceIndex;

    GameObject* owner = nullptr;
    const ComponentType* type = nullptr;
    uint32_t hooks = 0;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool startQueued = false;
    bool enabledCalled = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed = false;      // destroy requested or done
    uint32_t enableSerial = 0;   // counts OnEnable calls (InstanceIndex)
};

}  // namespace engine

#include "platform/engine/GameObject.h"

namespace engine {

template <class T> T* Component::GetComponent() const { return owner->GetComponent<T>(); }
template <class T> T* Component::GetComponentInParent() const { return owner->GetComponentInParent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
