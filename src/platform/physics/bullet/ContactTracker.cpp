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
    triggerPairs.clear();
    held.clear();
    tested.clear();
    changed.clear();
    events.clear();
}

ContactTracker::Pair* ContactTracker::Find(uint64_t keyA, uint64_t keyB) {
    auto it = pairs.find(Key(keyA, keyB));
    return it == pairs.end() ? nullptr : &it->second;
}

void ContactTracker::Tested(btPersistentManifold* manifold) { tested.push_back(manifold); }

void ContactTracker::Released(const btPersistentManifold* manifold) {
    if (!tested.empty()) std::erase(tested, manifold);
    auto it = held.find(manifold);
    if (it == held.end()) return;
    for (const Key& key : it->second) Count(key, -1, nullptr);
    held.erase(it);
}

void ContactTracker::Read(const btPersistentManifold& manifold, std::vector<Touch>& out) const {
    out.clear();
    const btCollisionObject* o0 = manifold.getBody0();
    const btCollisionObject* o1 = manifold.getBody1();
    for (int p = 0; p < manifold.getNumContacts(); ++p) {
        const btManifoldPoint& point = manifold.getContactPoint(p);
        ColliderProxy* c0 = PhysicsScene::Resolve(o0, point.m_index0);
        ColliderProxy* c1 = PhysicsScene::Resolve(o1, point.m_index1);
        if (!c0 || !c1 || c0 == c1) continue;
        bool trigger = c0->trigger || c1->trigger;
        if (trigger && point.getDistance() > 0) continue;
        bool swap = c1->order < c0->order;
        ColliderProxy* a = swap ? c1 : c0;
        ColliderProxy* b = swap ? c0 : c1;
        // A manifold's points for one collider pair count once.
        Key key(a->order, b->order);
        bool known = false;
        for (const Touch& t : out) known = known || t.key == key;
        if (!known) out.push_back(Touch{key, a, b, trigger, !swap});
    }
}

void ContactTracker::TakeSamples(const btPersistentManifold& manifold, const Touch& touch, Pair& pair) {
    pair.firstSample = static_cast<uint32_t>(samples.size());
    pair.aIsBody0 = touch.aIsBody0;
    const btCollisionObject* o0 = manifold.getBody0();
    const btCollisionObject* o1 = manifold.getBody1();
    for (int p = 0; p < manifold.getNumContacts(); ++p) {
        const btManifoldPoint& point = manifold.getContactPoint(p);
        ColliderProxy* c0 = PhysicsScene::Resolve(o0, point.m_index0);
        ColliderProxy* c1 = PhysicsScene::Resolve(o1, point.m_index1);
        bool matches = touch.aIsBody0 ? (c0 == touch.a && c1 == touch.b) : (c0 == touch.b && c1 == touch.a);
        if (!matches || (touch.trigger && point.getDistance() > 0)) continue;
        samples.push_back(Sample{(point.getPositionWorldOnA() + point.getPositionWorldOnB()) * btScalar(0.5),
                                 point.m_normalWorldOnB, point.getDistance(), point.getAppliedImpulse()});
    }
    pair.sampleCount = static_cast<uint32_t>(samples.size()) - pair.firstSample;
}

void ContactTracker::Count(const Key& key, int delta, const Touch* touch) {
    auto it = pairs.find(key);
    if (it == pairs.end()) {
        // A pair taken out with its collider: the manifolds it leaves behind count for nothing.
        if (delta < 0 || !touch) return;
        Pair pair{touch->a, touch->b, touch->trigger, touch->aIsBody0};
        it = pairs.emplace(key, pair).first;
        if (pair.trigger) triggerPairs.insert(key);
    }
    Pair& pair = it->second;
    pair.manifolds += delta;
    if (!pair.changed) {
        pair.changed = true;
        changed.push_back(key);
    }
}

void ContactTracker::Collect() {
    samples.clear();
    events.clear();
    // The manifolds the step tested: what they make touch now against what they did.
    for (btPersistentManifold* manifold : tested) {
        Read(*manifold, scratch);
        auto found = held.find(manifold);
        static const std::pmr::vector<Key> none;
        const std::pmr::vector<Key>& before = found != held.end() ? found->second : none;
        keyScratch.clear();
        for (const Touch& t : scratch) keyScratch.push_back(t.key);
        for (const Key& key : before)
            if (std::find(keyScratch.begin(), keyScratch.end(), key) == keyScratch.end()) Count(key, -1, nullptr);
        for (const Touch& t : scratch) {
            if (std::find(before.begin(), before.end(), t.key) == before.end()) Count(t.key, 1, &t);
            // An entering pair carries this step's contact points.
            auto it = pairs.find(t.key);
            if (it != pairs.end() && !it->second.touching && it->second.sampleCount == 0)
                TakeSamples(*manifold, t, it->second);
        }
        if (keyScratch.empty()) {
            if (found != held.end()) held.erase(found);
        } else if (found != held.end()) {
            found->second.assign(keyScratch.begin(), keyScratch.end());
        } else {
            held[manifold].assign(keyScratch.begin(), keyScratch.end());
        }
    }
    tested.clear();

    // Trigger pairs that stay touching.
    for (const Key& key : triggerPairs) {
        const Pair& pair = pairs.at(key);
        if (pair.touching && pair.manifolds > 0 && pair.entered) events.push_back(MakeEvent(EventType::Stay, key, pair));
    }
    // Pairs that began or stopped touching.
    for (const Key& key : changed) {
        auto it = pairs.find(key);
        if (it == pairs.end()) continue;
        Pair& pair = it->second;
        pair.changed = false;
        bool now = pair.manifolds > 0;
        if (now && !pair.touching) {
            pair.touching = true;
            events.push_back(MakeEvent(EventType::Enter, key, pair));
        } else if (!now) {
            if (pair.touching && pair.entered) events.push_back(MakeEvent(EventType::Exit, key, pair));
            if (pair.trigger) triggerPairs.erase(key);
            pairs.erase(it);
        }
    }
    changed.clear();
    std::sort(events.begin(), events.end(),
              [](const Event& x, const Event& y) { return x.keyA != y.keyA ? x.keyA < y.keyA : x.keyB < y.keyB; });
}

ContactTracker::Event ContactTracker::MakeEvent(EventType type, const Key& key, const Pair& pair) const {
    Event e;
    e.type = type;
    e.trigger = pair.trigger;
    e.aIsBody0 = pair.aIsBody0;
    e.keyA = key.first;
    e.keyB = key.second;
    e.a = pair.a;
    e.b = pair.b;
    e.colliderA = &pair.a->collider;
    e.colliderB = &pair.b->collider;
    if (pair.a->body) e.bodyA = &pair.a->body->rigidbody;
    if (pair.b->body) e.bodyB = &pair.b->body->rigidbody;
    e.velocityA = PhysicsScene::VelocityOf(*pair.a);
    e.velocityB = PhysicsScene::VelocityOf(*pair.b);
    if (type == EventType::Enter) {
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

std::vector<ContactTracker::Event> ContactTracker::Extract(const ColliderProxy& collider) {
    std::vector<Event> exits;
    if (!spareExitLists.empty()) {
        exits = std::move(spareExitLists.back());
        spareExitLists.pop_back();
    }
    for (auto it = pairs.begin(); it != pairs.end();) {
        const Pair& pair = it->second;
        if (pair.a != &collider && pair.b != &collider) {
            ++it;
            continue;
        }
        if (pair.touching && pair.entered) exits.push_back(MakeEvent(EventType::Exit, it->first, pair));
        if (pair.trigger) triggerPairs.erase(it->first);
        it = pairs.erase(it);
    }
    return exits;
}

void ContactTracker::Deliver(std::vector<Event>& exits) {
    for (const Event& e : exits)
        if (e.colliderA && e.colliderB) DeliverOne(e);
    exits.clear();
    // Only lists that hold memory are worth keeping; a few cover any nesting.
    if (exits.capacity() > 0 && spareExitLists.size() < 4) {
        if (spareExitLists.capacity() == 0) spareExitLists.reserve(4);
        spareExitLists.push_back(std::move(exits));
    }
    exits = {};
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
    Collision& col = depth == 1 ? collision : local;
    col.collider = other;
    col.rigidbody = otherBody;
    col.gameObject = &other->gameObject();
    col.transform = otherBody ? &otherBody->transform() : &other->transform();
    btVector3 selfVelocity = sideA ? e.velocityA : e.velocityB;
    btVector3 otherVelocity = sideA ? e.velocityB : e.velocityA;
    col.relativeVelocity = ToGlm(otherVelocity - selfVelocity);
    col.impulse = Vector3(0);
    col.contacts.clear();
    // The manifold's normal points from its second object to its first.
    bool selfIsBody0 = sideA == e.aIsBody0;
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
