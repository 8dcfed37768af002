#pragma once
// Turns Bullet's contact manifolds into trigger and collision callbacks
// (physics layer only). Work follows what changed: the dispatcher hands over
// the manifolds each step tested and those being freed; only their collider
// pairs are re-read. After each step the pairs that began or stopped
// touching make enter / exit events, touching trigger pairs make stay
// events, and all are delivered in a stable order (by the two colliders'
// stable ids). A trigger pair touches while the shapes overlap; a solid pair
// while Bullet keeps a contact point for it (within its contact margin),
// which keeps resting contacts from flickering.
#include <cstdint>
#include <map>
#include <memory_resource>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/engine/Ref.h"
#include "platform/physics/Collision.h"

namespace engine {

class Collider;
class Rigidbody;
class ColliderProxy;

class ContactTracker {
public:
    ContactTracker();
    ~ContactTracker();

    // From the dispatcher: the step tested this manifold's pair.
    void Tested(btPersistentManifold* manifold);
    // From the dispatcher: the manifold is about to be freed.
    void Released(const btPersistentManifold* manifold);
    // After a step: reads the tested manifolds and queues the events they make.
    void Collect();
    // Delivers the events of the last Collect.
    void Dispatch();

    struct Sample {
        btVector3 point;
        btVector3 normalOnB;  // from the manifold's second object towards its first
        btScalar separation;
        btScalar impulse;
    };
    enum class EventType { Enter, Stay, Exit };
    struct Event {
        EventType type = EventType::Enter;
        bool trigger = false;
        bool aIsBody0 = true;
        uint64_t keyA = 0, keyB = 0;
        ColliderProxy* a = nullptr;
        ColliderProxy* b = nullptr;
        Ref<Collider> colliderA, colliderB;
        Ref<Rigidbody> bodyA, bodyB;
        btVector3 velocityA{0, 0, 0}, velocityB{0, 0, 0};
        uint32_t firstSample = 0, sampleCount = 0;
    };
    // Takes out every pair of a collider that is leaving; the events returned
    // are the exits of the pairs that had entered, for Deliver once it is gone.
    std::vector<Event> Extract(const ColliderProxy& collider);
    // Delivers what Extract returned and keeps its buffer for a later Extract,
    // so colliders switched off and on (a car's volumes sleeping) allocate
    // nothing; `events` is left empty.
    void Deliver(std::vector<Event>& events);
    void Clear();

private:
    using Key = std::pair<uint64_t, uint64_t>;  // the two colliders' stable ids, lower first
    struct Pair {
        ColliderProxy* a;
        ColliderProxy* b;
        bool trigger;
        bool aIsBody0;
        bool entered = false;   // its enter was delivered
        bool touching = false;  // as of the last Collect
        bool changed = false;   // listed in `changed`
        int manifolds = 0;      // manifolds holding a touching point of it
        uint32_t firstSample = 0, sampleCount = 0;
    };
    struct Touch {
        Key key;
        ColliderProxy* a;
        ColliderProxy* b;
        bool trigger;
        bool aIsBody0;
    };
    // The collider pairs a manifold's points make touch now.
    void Read(const btPersistentManifold& manifold, std::vector<Touch>& out) const;
    void TakeSamples(const btPersistentManifold& manifold, const Touch& touch, Pair& pair);
    void Count(const Key& key, int delta, const Touch* touch);
    Pair* Find(uint64_t keyA, uint64_t keyB);
    Event MakeEvent(EventType type, const Key& key, const Pair& pair) const;
    void DeliverOne(const Event& event);
    void DeliverSide(const Event& event, bool sideA);

    // Pair and manifold records come and go with contacts: their nodes are
    // recycled from one pool, so contacts that start and end allocate nothing
    // once the pool has grown to the scene.
    std::pmr::unsynchronized_pool_resource pool;
    std::pmr::map<Key, Pair> pairs{&pool};  // touching, or changed since the last Collect
    std::pmr::set<Key> triggerPairs{&pool};
    std::pmr::unordered_map<const btPersistentManifold*, std::pmr::vector<Key>> held{&pool};  // what each makes touch
    std::vector<btPersistentManifold*> tested;
    std::vector<Key> changed;
    std::vector<Touch> scratch;
    std::vector<Key> keyScratch;
    std::vector<Sample> samples;
    std::vector<Event> events;
    // Buffers of delivered exit lists. A list per removal, since a hook
    // called during a delivery may remove another collider.
    std::vector<std::vector<Event>> spareExitLists;
    Collision collision;  // reused by the outermost delivery; nested ones build their own
    int depth = 0;
};

}  // namespace engine
