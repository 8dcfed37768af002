#include "RawBulletScene.h"

#include <algorithm>
#include <iterator>

namespace physicsbench {

RawBulletScene::RawBulletScene(const std::vector<Shape>& list) {
    world.setGravity(btVector3(0, btScalar(-9.81), 0));
    // Sleeping objects keep their old bounding boxes, so a step skips the static ones, which are
    // put to sleep below.
    world.setForceUpdateAllAabbs(false);
    for (const Shape& s : list) {
        std::unique_ptr<btCollisionShape> shape;
        // Bullet wants half extents for a box and, for a capsule, the distance between the cap
        // centres: height 2 and radius 0.5 give 2 - 1 = 1.
        if (s.kind == Shape::Kind::Box)
            shape = std::make_unique<btBoxShape>(btVector3(s.size.x, s.size.y, s.size.z) * btScalar(0.5));
        else
            shape = std::make_unique<btCapsuleShape>(s.radius, s.height - 2 * s.radius);
        btTransform pose(btQuaternion::getIdentity(), btVector3(s.position.x, s.position.y, s.position.z));
        if (s.dynamic) {
            btVector3 inertia;
            shape->calculateLocalInertia(1, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape.get(), inertia);
            info.m_startWorldTransform = pose;
            auto body = std::make_unique<btRigidBody>(info);
            body->setDamping(0, btScalar(0.049));
            world.addRigidBody(body.get());
            bodies.push_back(body.get());
            objects.push_back(std::move(body));
        } else {
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(shape.get());
            // The pose has to be set before the object is added, because adding computes its
            // bounding box.
            object->setWorldTransform(pose);
            object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            object->forceActivationState(ISLAND_SLEEPING);
            objects.push_back(std::move(object));
        }
        shapes.push_back(std::move(shape));
    }
    poses.resize(bodies.size());
    probe.setCollisionShape(&probeShape);
}

RawBulletScene::~RawBulletScene() {
    // The world is declared before objects and so is destroyed after them; without this it would
    // hold pointers to freed bodies.
    for (auto& object : objects) world.removeCollisionObject(object.get());
}

void RawBulletScene::Step(int step) {
    for (size_t i = 0; i < bodies.size(); ++i) {
        Vector3 f = Stir(static_cast<int>(i), step);
        bodies[i]->applyCentralForce(btVector3(f.x, f.y, f.z));
        bodies[i]->activate();
    }
    world.stepSimulation(kStep, 0, kStep);
    ReadBack();
}

void RawBulletScene::StepAlone() {
    world.stepSimulation(kStep, 0, kStep);
    ReadBack();
}

void RawBulletScene::StepSimulationOnly() { world.stepSimulation(kStep, 0, kStep); }

// Every awake body's pose, then the touching pairs and what changed since the last step.
void RawBulletScene::ReadBack() {
    for (size_t i = 0; i < bodies.size(); ++i)
        if (bodies[i]->isActive()) poses[i] = bodies[i]->getWorldTransform();
    next.clear();
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        if (manifold->getNumContacts() == 0) continue;
        const void* a = manifold->getBody0();
        const void* b = manifold->getBody1();
        next.emplace_back(std::min(a, b), std::max(a, b));
    }
    std::sort(next.begin(), next.end());
    entered.clear();
    left.clear();
    std::set_difference(next.begin(), next.end(), pairs.begin(), pairs.end(), std::back_inserter(entered));
    std::set_difference(pairs.begin(), pairs.end(), next.begin(), next.end(), std::back_inserter(left));
    pairs.swap(next);
}

bool RawBulletScene::Raycast(const RaySpec& ray, btVector3& point, btVector3& normal, const btCollisionObject*& hit) {
    btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z);
    btVector3 to = from + btVector3(ray.direction.x, ray.direction.y, ray.direction.z) * kRayLength;
    btCollisionWorld::ClosestRayResultCallback found(from, to);
    world.rayTest(from, to, found);
    if (!found.hasHit()) return false;
    point = found.m_hitPointWorld;
    normal = found.m_hitNormalWorld;
    hit = found.m_collisionObject;
    return true;
}

namespace {
// Collects the objects that meet the probe, once each. Bullet can report several points for one
// object and put the probe on either side, hence the search and the side check. A positive
// distance is a gap; 0 counts as touching.
struct Touching : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe;
    std::vector<const btCollisionObject*>& found;
    Touching(const btCollisionObject* p, std::vector<const btCollisionObject*>& out) : probe(p), found(out) {}
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (point.getDistance() > 0) return 0;
        const btCollisionObject* o = w0->getCollisionObject() == probe ? w1->getCollisionObject()
                                                                       : w0->getCollisionObject();
        if (std::find(found.begin(), found.end(), o) == found.end()) found.push_back(o);
        return 0;
    }
};
}  // namespace

void RawBulletScene::Overlap(const Vector3& centre, float radius, std::vector<const btCollisionObject*>& out) {
    out.clear();
    // One sphere is resized for each query. It is never added to the world, so rays and steps
    // don't meet it.
    probeShape.setUnscaledRadius(radius);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(centre.x, centre.y, centre.z)));
    Touching found(&probe, out);
    world.contactTest(&probe, found);
}

}  // namespace physicsbench
