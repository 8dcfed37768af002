/*
 * Provides two components for engine tests and registers them by name. Recorder writes its hooks
 * to one shared journal and counts its updates, while its fields and operations give the type
 * registry several kinds of member to handle. A test registers the types, clears the journal, and
 * later compares it with the expected order of hooks.
 */
#pragma once
// Small components for the engine's own tests, registered on first use.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

namespace enginetest {

using namespace engine;

inline std::vector<std::string>& Journal() {
    // One list for the whole test program, so entries outlive a test until something clears them.
    static std::vector<std::string> journal;
    return journal;
}

// Writes "<name>.<Hook>" to the journal for every lifecycle hook.
class Recorder : public Component {
public:
    std::string label = "r";
    int counter = 0;
    float speed = 1.5f;
    Ref<GameObject> buddy;
    Ref<Recorder> peer;
    std::vector<Ref<Transform>> points;
    EventList onFire;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    // Counted instead of journalled, so an expected journal does not depend on how many frames
    // ran.
    void Update() override { ++updates; }
    void OnDestroy() override { Note("OnDestroy"); }

    void Fire() { onFire.Invoke(); }
    void Add(int amount) { counter += amount; }
    void SetLabel(std::string value) { label = std::move(value); }
    void Bump() { ++counter; }

    int updates = 0;

private:
    void Note(const char* hook) { Journal().push_back(label + "." + hook); }
};

// No per-frame hooks at all.
class Idle : public Component {};

inline void RegisterTestTypes() {
    auto& registry = TypeRegistry::Global();
    // Both types are registered in one go, so finding Recorder means Idle is there too, and
    // repeated calls do nothing.
    if (registry.Find("Recorder")) return;
    registry.Register<Recorder>("Recorder")
        .Field("label", &Recorder::label)
        .Field("counter", &Recorder::counter)
        .Field("speed", &Recorder::speed)
        .Field("buddy", &Recorder::buddy)
        .Field("peer", &Recorder::peer)
        .Field("points", &Recorder::points)
        .Field("onFire", &Recorder::onFire)
        .Operation("Fire", &Recorder::Fire)
        .Operation("Add", &Recorder::Add)
        .Operation("SetLabel", &Recorder::SetLabel)
        .Operation("Bump", &Recorder::Bump);
    registry.Register<Idle>("Idle");
}

}  // namespace enginetest
