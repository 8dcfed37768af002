#pragma once
// The one rule for static Instance slots: the first instance to claim the
// slot keeps it; a later one takes it only once the holder was destroyed
// (with its scene, or with its world, so nothing leaks between worlds).
//
//   class GameStateManager : public Component {
//   public:
//       static GameStateManager* Instance() { return Singleton<GameStateManager>::Instance(); }
//       void Awake() override { Singleton<GameStateManager>::Claim(*this); }
//   };
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"

namespace engine {

template <class T>
class Singleton {
public:
    static T* Instance() { return Slot().Get(); }

    // Takes the slot if it is empty; true when `candidate` holds it after the call.
    static bool Claim(T& candidate) {
        Ref<T>& slot = Slot();
        if (slot) return slot.Get() == &candidate;
        slot = &candidate;
        return true;
    }

    // For objects that live for the whole run: the first claimant moves to the
    // scene that survives loads; any later one destroys its own object.
    static bool ClaimPersistent(T& candidate) {
        if (!Claim(candidate)) {
            candidate.world().Destroy(&candidate.gameObject());
            return false;
        }
        candidate.world().KeepAcrossLoads(&candidate.gameObject());
        return true;
    }

    // The instance, created from content/templates/<templateName>.json when
    // there is none yet (its Awake is expected to claim the slot).
    static T* GetOrCreate(std::string_view templateName) {
        if (T* existing = Instance()) return existing;
        World* world = World::Current();
        if (!world) return nullptr;
        GameObject* object = world->InstantiateTemplate(templateName);
        if (!object) return nullptr;
        T* created = object->GetComponent<T>();
        if (!created) {
            Log::Error("Template '" + std::string(templateName) + "' has no component of the singleton's type");
            world->Destroy(object);
            return nullptr;
        }
        Claim(*created);
        return Instance();
    }

private:
    static Ref<T>& Slot() {
        static Ref<T> slot;
        return slot;
    }
};

}  // namespace engine
