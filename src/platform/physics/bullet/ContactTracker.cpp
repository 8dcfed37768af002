/*
 * Compares the collider pairs touching after a step with those of the step before and calls the
 * component hooks for the differences. Collect fills `next` and `samples` from the manifolds,
 * merges `next` with the sorted `pairs` into events and swaps the two lists; Dispatch then
 * delivers the events, which index into `samples` and so must go out before the next Collect. A
 * pair's `entered` flag records that its Enter went out, and Exit and Stay depend on it. A
 * collider that leaves goes through Extract and Deliver instead, possibly from inside a hook.
 */
#include "platform/physics/bullet/ContactTracker.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BodyProxy.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/ColliderProxy.h"
#include "platform/physics/bullet/PhysicsScene.h"

namespace engine {
namespace {

using bullet::ToGlm;

// Calls `hook` on every enabled component of the object. A hook may add
// components (so the list is read by index) or destroy the object at once
// (so the object is checked after every call).
template <class Hook>
void CallOn(GameObject& object, Hook&& hook) {
    if (object.IsDestroying()) return;
    Ref<GameObject> alive(object);
    for (size_t i = 0; i < object.Components().size(); ++i) {
        Component* component = object.Components()[i].get();
        if (!component->IsActiveAndEnabled()) continue;
        hook(*component);
        if (!alive) return;
    }
}

}  // namespace

ContactTracker::ContactTracker() = default;
ContactTracker::~ContactTracker() = default;

void ContactTracker::Clear() {
    pairs.clear();
    events.clear();
}

// Binary search, so `pairs` must be sorted by Less. The result points into the vector and is void
// once a hook changes the list.
ContactTracker::Pair* ContactTracker::Find(uint64_t keyA, uint64_t keyB) {
    Pair probe{};
    probe.keyA = keyA;
    probe.keyB = keyB;
    auto it = std::lower_bound(pairs.begin(), pairs.end(), probe, Less);
    if (it == pairs.end() || it->keyA != keyA || it->keyB != keyB) return nullptr;
    return &*it;
}

void ContactTracker::Collect(btDispatcher& dispatcher) {
    next.clear();
    samples.clear();
    int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        int points = manifold->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        // Entries from here on belong to this manifold, so the search for a known pair below need
        // not look at older ones.
        size_t firstPair = next.size();
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            ColliderProxy* c0 = PhysicsScene::Resolve(o0, point.m_index0);
            ColliderProxy* c1 = PhysicsScene::Resolve(o1, point.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            bool trigger = c0->trigger || c1->trigger;
            if (trigger && point.getDistance() > 0) continue;
            // The lower order becomes a, whichever object Bullet lists first: orders 7 and 3 give
            // keys (3, 7) with aIsBody0 false. The same two colliders thus get the same key in
            // each step.
            bool swap = c1->order < c0->order;
            ColliderProxy* a = swap ? c1 : c0;
            ColliderProxy* b = swap ? c0 : c1;
            // A manifold's points for one collider pair are gathered under one entry.
            bool known = false;
            for (size_t i = firstPair; i < next.size() && !known; ++i) known = next[i].a == a && next[i].b == b;
            if (!known) next.push_back(Pair{a, b, a->order, b->order, trigger, !swap, false, 0, 0});
        }
        // Samples go in pair by pair so each pair's are contiguous.
        for (size_t i = firstPair; i < next.size(); ++i) {
            Pair& pair = next[i];
            pair.firstSample = static_cast<uint32_t>(samples.size());
            for (int p = 0; p < points; ++p) {
                const btManifoldPoint& point = manifold->getContactPoint(p);
                ColliderProxy* c0 = PhysicsScene::Resolve(o0, point.m_index0);
                ColliderProxy* c1 = PhysicsScene::Resolve(o1, point.m_index1);
                bool matches = pair.aIsBody0 ? (c0 == pair.a && c1 == pair.b) : (c0 == pair.b && c1 == pair.a);
                if (!matches || (pair.trigger && point.getDistance() > 0)) continue;
                samples.push_back(Sample{(point.getPositionWorldOnA() + point.getPositionWorldOnB()) * btScalar(0.5),
                                         point.m_normalWorldOnB, point.getDistance(), point.getAppliedImpulse()});
            }
            pair.sampleCount = static_cast<uint32_t>(samples.size()) - pair.firstSample;
        }
    }
    std::sort(next.begin(), next.end(), Less);
    // The merge below advances one entry per key, so a pair found in several manifolds must be
    // left with one entry.
    next.erase(std::unique(next.begin(), next.end(),
                           [](const Pair& x, const Pair& y) { return x.keyA == y.keyA && x.keyB == y.keyB; }),
               next.end());

    // Compare with the previous step, both sorted by key.
    events.clear();
    // With (1,2) and (1,4) before and (1,2) and (3,5) now, the first advances both lists, (1,4)
    // gives an Exit and (3,5) an Enter.
    size_t i = 0, j = 0;
    while (i < pairs.size() || j < next.size()) {
        if (j == next.size() || (i < pairs.size() && Less(pairs[i], next[j]))) {
            if (pairs[i].entered) events.push_back(MakeEvent(EventType::Exit, pairs[i]));
            ++i;
        } else if (i == pairs.size() || Less(next[j], pairs[i])) {
            events.push_back(MakeEvent(EventType::Enter, next[j]));
            ++j;
        } else {
            // The fresh entry starts with the flag cleared, so without this copy a lasting trigger
            // would get no Stay and no Exit.
            next[j].entered = pairs[i].entered;
            if (next[j].trigger && next[j].entered) events.push_back(MakeEvent(EventType::Stay, next[j]));
            ++i;
            ++j;
        }
    }
    pairs.swap(next);
}

ContactTracker::Event ContactTracker::MakeEvent(EventType type, const Pair& pair) const {
    Event e;
    e.type = type;
    e.trigger = pair.trigger;
    e.aIsBody0 = pair.aIsBody0;
    e.keyA = pair.keyA;
    e.keyB = pair.keyB;
    e.a = pair.a;
    e.b = pair.b;
    e.colliderA = &pair.a->collider;
    e.colliderB = &pair.b->collider;
    if (pair.a->body) e.bodyA = &pair.a->body->rigidbody;
    if (pair.b->body) e.bodyB = &pair.b->body->rigidbody;
    e.velocityA = PhysicsScene::VelocityOf(*pair.a);
    e.velocityB = PhysicsScene::VelocityOf(*pair.b);
    // An Exit carries no samples, since Collect clears those of the earlier step before it finds
    // the pair gone.
    if (type != EventType::Exit) {
        e.firstSample = pair.firstSample;
        e.sampleCount = pair.sampleCount;
    }
    return e;
}

void ContactTracker::Dispatch() {
    // Hooks may disable colliders (which delivers their exits from inside
    // this loop), so every event checks that its pair still stands.
    std::vector<Event> batch;
    // The batch is moved out so that hooks which change `events` cannot disturb the loop.
    batch.swap(events);
    for (const Event& e : batch) {
        if (!e.colliderA || !e.colliderB) continue;
        if (e.type != EventType::Exit) {
            Pair* pair = Find(e.keyA, e.keyB);
            if (!pair) continue;
            // Set before the hooks run: if one of them disables a collider, Extract must see the
            // pair as entered to return its Exit.
            if (e.type == EventType::Enter) pair->entered = true;
            else if (!pair->entered) continue;
        }
        DeliverOne(e);
    }
    batch.clear();
    // Hands the buffer back so its capacity is reused, unless a hook has queued new events
    // meanwhile.
    if (events.empty()) events.swap(batch);
}

// Must run while the collider is still attached, because MakeEvent reads the body and its velocity
// through the proxy. Erasing keeps the remaining pairs sorted for Find.
std::vector<ContactTracker::Event> ContactTracker::Extract(const ColliderProxy& collider) {
    std::vector<Event> exits;
    for (const Pair& pair : pairs)
        if ((pair.a == &collider || pair.b == &collider) && pair.entered)
            exits.push_back(MakeEvent(EventType::Exit, pair));
    std::erase_if(pairs, [&](const Pair& p) { return p.a == &collider || p.b == &collider; });
    return exits;
}

void ContactTracker::Deliver(std::vector<Event>& exits) {
    for (const Event& e : exits)
        if (e.colliderA && e.colliderB) DeliverOne(e);
}

// The hooks of the first side may destroy either collider, so both are checked again before the
// second side hears of it.
void ContactTracker::DeliverOne(const Event& e) {
    DeliverSide(e, true);
    if (e.colliderA && e.colliderB) DeliverSide(e, false);
}

void ContactTracker::DeliverSide(const Event& e, bool sideA) {
    Collider* self = sideA ? e.colliderA.Get() : e.colliderB.Get();
    const Ref<Collider>& otherRef = sideA ? e.colliderB : e.colliderA;
    Collider* other = otherRef.Get();
    if (!self || !other) return;
    Rigidbody* selfBody = (sideA ? e.bodyA : e.bodyB).Get();
    Rigidbody* otherBody = (sideA ? e.bodyB : e.bodyA).Get();
    GameObject& selfObject = self->gameObject();
    // Null when the body sits on the collider's own object, which would otherwise be called twice.
    GameObject* bodyObject = selfBody && &selfBody->gameObject() != &selfObject ? &selfBody->gameObject() : nullptr;
    Ref<GameObject> bodyRef(bodyObject);

    ++depth;
    if (e.trigger) {
        auto hook = [&](Component& c) {
            Collider* o = otherRef.Get();  // a hook may have destroyed it at once
            if (!o) return;
            if (e.type == EventType::Enter) c.OnTriggerEnter(*o);
            else if (e.type == EventType::Stay) c.OnTriggerStay(*o);
            else c.OnTriggerExit(*o);
        };
        CallOn(selfObject, hook);
        if (GameObject* g = bodyRef.Get()) CallOn(*g, hook);
        --depth;
        return;
    }

    Collision local;
    // A hook that disables a collider causes a nested delivery at depth 2; it fills its own
    // Collision, since the outer hooks still read `scratch`.
    Collision& col = depth == 1 ? scratch : local;
    col.collider = other;
    col.rigidbody = otherBody;
    col.gameObject = &other->gameObject();
    col.transform = otherBody ? &otherBody->transform() : &other->transform();
    btVector3 selfVelocity = sideA ? e.velocityA : e.velocityB;
    btVector3 otherVelocity = sideA ? e.velocityB : e.velocityA;
    // Velocity of the other as seen from self: falling at (0,-5,0) onto a static collider gives
    // (0,5,0).
    col.relativeVelocity = ToGlm(otherVelocity - selfVelocity);
    col.impulse = Vector3(0);
    col.contacts.clear();
    // The manifold's normal points from its second object to its first.
    bool selfIsBody0 = sideA == e.aIsBody0;
    // Either way the normal ends up pointing towards self. Two points of impulse 2 with normal
    // (0,1,0) add up to (0,4,0).
    btScalar sign = selfIsBody0 ? 1 : -1;
    for (uint32_t s = 0; s < e.sampleCount; ++s) {
        const Sample& sample = samples[e.firstSample + s];
        ContactPoint point;
        point.point = ToGlm(sample.point);
        point.normal = ToGlm(sample.normalOnB * sign);
        point.separation = float(sample.separation);
        point.thisCollider = self;
        point.otherCollider = other;
        col.impulse += point.normal * float(sample.impulse);
        col.contacts.push_back(std::move(point));
    }
    auto hook = [&](Component& c) {
        if (e.type == EventType::Exit) c.OnCollisionExit(col);
        else c.OnCollisionEnter(col);
    };
    CallOn(selfObject, hook);
    if (GameObject* g = bodyRef.Get()) CallOn(*g, hook);
    --depth;
}

}  // namespace engine
