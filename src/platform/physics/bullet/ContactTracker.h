#pragma once
// Turns Bullet's contact manifolds into trigger and collision callbacks
// (physics layer only). After each step the touching collider pairs are read
// from the manifolds, compared with the previous step's, and enter / stay
// (triggers only) / exit events are delivered in a stable order (by the two
// colliders' stable ids). A trigger pair touches while the shapes overlap; a
// solid pair while Bullet keeps a contact point for it (within its contact
// margin), which keeps resting contacts from flickering.
#include <cstdint>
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

    // Reads the touching pairs after a step and queues the events they make.
    void Collect(btDispatcher& dispatcher);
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
    void Deliver(std::vector<Event>& events);
    void Clear();

private:
    struct Pair {
        ColliderProxy* a;
        ColliderProxy* b;
        uint64_t keyA, keyB;
        bool trigger;
        bool aIsBody0;
        bool entered;
        uint32_t firstSample, sampleCount;
    };
    static bool Less(const Pair& x, const Pair& y) {
        return x.keyA != y.keyA ? x.keyA < y.keyA : x.keyB < y.keyB;
    }
    Pair* Find(uint64_t keyA, uint64_t keyB);
    Event MakeEvent(EventType type, const Pair& pair) const;
    void DeliverOne(const Event& event);
    void DeliverSide(const Event& event, bool sideA);

    std::vector<Pair> pairs;  // touching now, sorted
    std::vector<Pair> next;   // scratch of Collect
    std::vector<Sample> samples;
    std::vector<Event> events;
    Collision scratch;  // reused by the outermost delivery; nested ones build their own
    int depth = 0;
};

}  // namespace engine
