#include "platform/physics/bullet/SceneQueries.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BodyProxy.h"
#include "platform/physics/bullet/BoxRay.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/ColliderProxy.h"
#include "platform/physics/bullet/PhysicsScene.h"

namespace engine {
namespace {

using bullet::ToBt;
using bullet::ToGlm;
using Candidate = SceneQueries::Candidate;

const btCollisionObject* ObjectOf(const btBroadphaseProxy* proxy) {
    return static_cast<const btCollisionObject*>(proxy->m_clientObject);
}

// Bullet flags whether a hit normal is already in world space. If not, only the object's rotation
// is applied, since a direction must not pick up its position.
btVector3 WorldNormal(const btCollisionObject* object, const btVector3& normal, bool inWorldSpace) {
    return inWorldSpace ? normal : object->getWorldTransform().getBasis() * normal;
}

// A ray query's hits: lone boxes are met by the exact box test at the
// broadphase (Bullet's own test is skipped for them), every other shape by
// Bullet's narrow phase. Each hit goes to Take.
struct RayHits : btCollisionWorld::RayResultCallback {
    const QueryContext& query;
    btVector3 from, to;
    RayHits(const QueryContext& q, const btVector3& a, const btVector3& b) : query(q), from(a), to(b) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const btCollisionObject* object = ObjectOf(proxy);
        if (!query.AcceptsObject(object)) return false;
        if (object->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
        btScalar fraction;
        btVector3 normal;
        if (bullet::RayBox(*object, from, to, fraction, normal))
            const_cast<RayHits*>(this)->Offer(object, -1, fraction, normal);
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Offer(r.m_collisionObject, child, r.m_hitFraction,
              WorldNormal(r.m_collisionObject, r.m_hitNormalLocal, normalInWorldSpace));
        return m_closestHitFraction;
    }

protected:
    virtual void Take(ColliderProxy& collider, const btCollisionObject* object, btScalar fraction,
                      const btVector3& normal) = 0;

private:
    void Offer(const btCollisionObject* object, int child, btScalar fraction, const btVector3& normal) {
        ColliderProxy* c = PhysicsScene::Resolve(object, child);
        if (c && query.Accepts(*c)) Take(*c, object, fraction, normal);
    }
};

struct ClosestRay : RayHits {
    Candidate best{nullptr, 1, btVector3(0, 0, 0), btVector3(0, 0, 0)};
    using RayHits::RayHits;

protected:
    void Take(ColliderProxy& c, const btCollisionObject* object, btScalar fraction, const btVector3& normal) override {
        if (fraction > m_closestHitFraction) return;
        m_closestHitFraction = fraction;
        m_collisionObject = object;
        best = Candidate{&c, fraction, from.lerp(to, fraction), normal};
    }
};

struct AllRays : RayHits {
    std::vector<Candidate>& found;
    AllRays(const QueryContext& q, const btVector3& a, const btVector3& b, std::vector<Candidate>& out)
        : RayHits(q, a, b), found(out) {}

protected:
    void Take(ColliderProxy& c, const btCollisionObject* object, btScalar fraction, const btVector3& normal) override {
        m_collisionObject = object;  // keeps looking: the fraction limit stays
        found.push_back(Candidate{&c, fraction, from.lerp(to, fraction), normal});
    }
};

// Whether the collider overlaps the probe where it stands.
struct StartOverlap : btCollisionWorld::ContactResultCallback {
    const ColliderProxy* collider;
    const btCollisionObject* probe;
    bool overlaps = false;
    StartOverlap(const ColliderProxy* c, const btCollisionObject* p) : collider(c), probe(p) {}
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet may pass the pair in either order, so the probe's side is found by comparing
        // pointers. The child index must then come from the other side, because it names a part of
        // that object's shape.
        bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObject* object = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        // Only real penetration counts here: a distance of exactly 0 is mere touching, and such a
        // collider can still be hit by the cast. Comparing the resolved collider keeps other
        // children of the same body from counting.
        if (point.getDistance() < 0 && PhysicsScene::Resolve(object, probeFirst ? index1 : index0) == collider)
            overlaps = true;
        return 0;
    }
};

struct ClosestSweep : btCollisionWorld::ConvexResultCallback {
    const QueryContext& query;
    btCollisionWorld& world;
    btCollisionObject& start;  // the sphere where the cast begins
    Candidate best{nullptr, 1, btVector3(0, 0, 0), btVector3(0, 0, 0)};
    ClosestSweep(const QueryContext& q, btCollisionWorld& w, btCollisionObject& s) : query(q), world(w), start(s) {}

    // Tests the probe at its start pose against the whole object, then looks for this one collider
    // among the contacts. The probe must already stand at the start of the sweep.
    bool StartsInside(const ColliderProxy& c, const btCollisionObject* object) {
        StartOverlap test(&c, &start);
        world.contactPairTest(&start, const_cast<btCollisionObject*>(object), test);
        return test.overlaps;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return query.AcceptsObject(ObjectOf(proxy)); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderProxy* c = PhysicsScene::Resolve(r.m_hitCollisionObject, child);
        // These cheap checks come first so that the contact test below runs only for hits that
        // could become the new best.
        if (!c || !query.Accepts(*c) || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        // Bullet reports a sphere that starts overlapping a shape as a hit at
        // the start; a cast sees only what it runs into.
        if (StartsInside(*c, r.m_hitCollisionObject)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        // Bullet gives a sweep's hit point in world space despite the field's name, so it is
        // stored unchanged, while the normal may still need rotating.
        best = Candidate{c, r.m_hitFraction, r.m_hitPointLocal,
                         WorldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, normalInWorldSpace)};
        return r.m_hitFraction;
    }
};

// Collects the contacts between the probe sphere and accepted colliders. A collider can produce
// several contact points, each adding a Candidate.
struct Overlaps : btCollisionWorld::ContactResultCallback {
    const QueryContext& query;
    const btCollisionObject* probe;
    btScalar radius;
    std::vector<Candidate>& found;
    Overlaps(const QueryContext& q, const btCollisionObject* p, btScalar r, std::vector<Candidate>& out)
        : query(q), probe(p), radius(r), found(out) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return query.AcceptsObject(ObjectOf(proxy)); }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (point.getDistance() > 0) return 0;  // near, not touching
        bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObject* object = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        ColliderProxy* c = PhysicsScene::Resolve(object, probeFirst ? index1 : index0);
        if (!c || !query.Accepts(*c)) return 0;
        // Contact distance is negative by the depth of penetration, so adding the radius gives the
        // distance from the centre to the surface: radius 2 at distance -0.5 gives 1.5. Depths
        // beyond the radius are clamped to 0.
        btScalar fromCentre = std::max(btScalar(0), radius + point.getDistance());
        found.push_back(Candidate{c, fromCentre, point.getPositionWorldOnA(), point.m_normalWorldOnB});
        return 0;
    }
};

// Equal keys fall back to the collider's order, so ties do not depend on the sequence in which
// Bullet reported the hits.
bool ByKeyThenOrder(const Candidate& x, const Candidate& y) {
    if (x.key != y.key) return x.key < y.key;
    return x.collider->order < y.collider->order;
}

// One entry per collider (its nearest), in result order.
void Settle(std::vector<Candidate>& found) {
    // std::unique drops only adjacent duplicates, so entries are first grouped by collider with
    // the smallest key in front. Hits A 0.6, B 0.4, A 0.2 become A 0.2, A 0.6, B 0.4, then A 0.2,
    // B 0.4. Grouping relies on different colliders having different order values.
    std::sort(found.begin(), found.end(), [](const Candidate& x, const Candidate& y) {
        if (x.collider != y.collider) return x.collider->order < y.collider->order;
        return x.key < y.key;
    });
    found.erase(std::unique(found.begin(), found.end(),
                            [](const Candidate& x, const Candidate& y) { return x.collider == y.collider; }),
                found.end());
    std::sort(found.begin(), found.end(), ByKeyThenOrder);
}

}  // namespace

bool QueryContext::Accepts(const ColliderProxy& c) const {
    if (!c.scene) return false;
    const GameObject& object = c.collider.gameObject();
    if (object.IsDestroying()) return false;
    // Masking with 31 keeps the shift count within the width of the int. Layer 3 with mask 8 gives
    // 8 >> 3 = 1 and passes; the default mask of -1 has every bit set and accepts all layers.
    if (((layerMask >> (object.layer() & 31)) & 1) == 0) return false;
    return hitTriggers || !c.collider.isTrigger();
}

bool QueryContext::AcceptsObject(const btCollisionObject* object) const {
    if (ColliderProxy* c = ColliderProxy::From(object)) return Accepts(*c);
    // A body's solids are tried one by one; a body with none on the mask's
    // layers (a bone carrying no collider) has nothing to be hit.
    BodyProxy* b = BodyProxy::From(object);
    return b && (b->layerBits & static_cast<uint32_t>(layerMask)) != 0;
}

SceneQueries::SceneQueries(PhysicsScene& physics) : scene(physics) { probe.setCollisionShape(&probeShape); }

SceneQueries::~SceneQueries() = default;

// Intersects the ray with the grown box one axis at a time, narrowing [t0, t1] to the stretch
// inside all three slabs. With the grown box spanning -10.05 to 10.05 on x, an origin at x = -20
// and direction +x give t0 = 9.95 and t1 = 30.05. False means the ray misses the box or has no
// finite end.
bool SceneQueries::Clip(const Vector3& origin, const Vector3& direction, float maxDistance, float margin, float& t0,
                        float& t1) const {
    btVector3 lo, hi;
    const_cast<PhysicsScene&>(scene).Dynamics().getBroadphase()->getBroadphaseAabb(lo, hi);
    btVector3 grow(margin, margin, margin);
    lo -= grow;
    hi += grow;
    t0 = 0;
    t1 = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        float o = origin[axis], d = direction[axis];
        float a = float(lo[axis]), b = float(hi[axis]);
        // A ray parallel to this pair of faces would divide by almost zero. It either lies between
        // them, and the axis sets no limit, or misses the box entirely.
        if (std::fabs(d) < 1e-12f) {
            if (o < a || o > b) return false;
            continue;
        }
        float ta = (a - o) / d, tb = (b - o) / d;
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return std::isfinite(t1);
}

void SceneQueries::Fill(const Candidate& c, float distance, RaycastHit& hit) const {
    Collider& collider = c.collider->collider;
    Rigidbody* rb = c.collider->body ? &c.collider->body->rigidbody : nullptr;
    hit.collider = &collider;
    hit.rigidbody = rb;
    // A collider with a body reports the body's transform, not its own, so a hit on a child shape
    // leads to the object that moves.
    hit.transform = rb ? &rb->transform() : &collider.transform();
    hit.point = ToGlm(c.point);
    btVector3 n = c.normal;
    // A zero-length normal cannot be normalised without dividing by zero, so it is passed on as a
    // zero vector.
    hit.normal = n.length2() > 0 ? ToGlm(n.normalized()) : Vector3(0);
    hit.distance = distance;
}

bool SceneQueries::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                           const QueryContext& query, RaycastHit* hit) {
    scene.SyncForQuery();
    float t0, t1;
    // Clip reads the broadphase box, so it has to follow the sync.
    if (!Clip(origin, direction, maxDistance, 0.05f, t0, t1)) return false;
    btVector3 from = ToBt(origin + direction * t0), to = ToBt(origin + direction * t1);
    ClosestRay found(query, from, to);
    scene.Dynamics().rayTest(from, to, found);
    if (!found.best.collider) return false;
    // The fraction covers only the clipped segment. With t0 = 9.95 and t1 = 30.05, a fraction of
    // 0.5 is 9.95 + 0.5 * 20.1 = 20 units from the origin.
    if (hit) Fill(found.best, t0 + float(found.best.key) * (t1 - t0), *hit);
    return true;
}

void SceneQueries::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                              const QueryContext& query, std::vector<RaycastHit>& out) {
    out.clear();
    scene.SyncForQuery();
    float t0, t1;
    if (!Clip(origin, direction, maxDistance, 0.05f, t0, t1)) return;
    btVector3 from = ToBt(origin + direction * t0), to = ToBt(origin + direction * t1);
    candidates.clear();
    AllRays found(query, from, to, candidates);
    scene.Dynamics().rayTest(from, to, found);
    Settle(candidates);
    out.resize(candidates.size());
    for (size_t i = 0; i < candidates.size(); ++i)
        Fill(candidates[i], t0 + float(candidates[i].key) * (t1 - t0), out[i]);
}

bool SceneQueries::SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                              const QueryContext& query, RaycastHit* hit) {
    scene.SyncForQuery();
    float t0, t1;
    // The box grows by the radius too, because the sphere can touch a collider while its centre is
    // still outside the box.
    if (!Clip(origin, direction, maxDistance, radius + 0.05f, t0, t1)) return false;
    // The floor keeps a zero or negative radius from producing a degenerate sphere.
    probeShape.setUnscaledRadius(std::max(radius, 1e-4f));
    btTransform from(btQuaternion::getIdentity(), ToBt(origin + direction * t0));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + direction * t1));
    // StartsInside reads the probe's pose during the sweep, so it has to be set before the test
    // runs.
    probe.setWorldTransform(from);
    ClosestSweep found(query, scene.Dynamics(), probe);
    scene.Dynamics().convexSweepTest(&probeShape, from, to, found);
    if (!found.best.collider) return false;
    if (hit) Fill(found.best, t0 + float(found.best.key) * (t1 - t0), *hit);
    return true;
}

void SceneQueries::OverlapSphere(const Vector3& center, float radius, const QueryContext& query,
                                 std::vector<Collider*>& out) {
    out.clear();
    scene.SyncForQuery();
    probeShape.setUnscaledRadius(std::max(radius, 1e-4f));
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    candidates.clear();
    // The callback gets the probe's actual radius, after the floor is applied, so the centre
    // distances match the sphere being tested.
    Overlaps found(query, &probe, probeShape.getRadius(), candidates);
    scene.Dynamics().contactTest(&probe, found);
    Settle(candidates);
    out.reserve(candidates.size());
    for (const Candidate& c : candidates) out.push_back(&c.collider->collider);
}

}  // namespace engine
