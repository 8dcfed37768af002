#include "platform/physics/bullet/PhysicsScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BodyProxy.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/ColliderProxy.h"
#include "platform/physics/bullet/ContactTracker.h"

namespace engine {
namespace {

using bullet::ToBt;
using bullet::ToGlm;

btTransform PoseOf(const Transform& t) { return ToBt(t.position(), t.rotation()); }

bool IsFinite(const btVector3& v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); }

int Depth(const GameObject& object) {
    int depth = 0;
    for (const GameObject* g = object.Parent(); g; g = g->Parent()) ++depth;
    return depth;
}

}  // namespace

PhysicsScene::PhysicsScene(World& gameWorld)
    : world(gameWorld),
      configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<ContactDispatcher>(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics(std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                         configuration.get())),
      filter(layers),
      contacts(std::make_unique<ContactTracker>()) {
    dynamics->setGravity(gravity);
    dynamics->getPairCache()->setOverlapFilterCallback(&filter);
    dispatcher->SetTracker(contacts.get());
    // Static objects are re-boxed when they move (PlaceStandalone), not every step.
    dynamics->setForceUpdateAllAabbs(false);
}

PhysicsScene::~PhysicsScene() {
    contacts->Clear();
    joints.Clear(*dynamics);
    for (ColliderProxy* c : colliders) {
        RemoveStandalone(*c);
        c->Watch(nullptr);
        c->queued = false;
        c->scene = nullptr;
        c->body = nullptr;
        c->childIndex = -1;
    }
    for (BodyProxy* b : bodies) {
        if (b->added) dynamics->removeRigidBody(b->body.get());
        b->added = false;
        b->parked = false;
        b->inWorld = false;
        b->scene = nullptr;
        b->Watch(nullptr);
        b->queued = false;
        b->solids.clear();
        b->triggers.clear();
    }
    dispatcher->SetTracker(nullptr);
}

float PhysicsScene::FixedStepLength() const { return world.clock.fixedDeltaTime; }

BodyProxy* PhysicsScene::OwnerOf(const Collider& collider) {
    Rigidbody* rb = collider.attachedRigidbody();
    return rb ? rb->Proxy() : nullptr;
}

// Maps what Bullet reports back to a collider. With three solids, index 2 gives the third and -1
// gives null, as the compound alone does not say which child was meant. A body with one solid uses
// that shape directly, so an index out of range still means it.
ColliderProxy* PhysicsScene::Resolve(const btCollisionObject* object, int childIndex) {
    if (ColliderProxy* c = ColliderProxy::From(object)) return c;
    if (BodyProxy* b = BodyProxy::From(object)) {
        if (childIndex >= 0 && childIndex < static_cast<int>(b->solids.size()))
            return b->solids[static_cast<size_t>(childIndex)];
        if (b->solids.size() == 1) return b->solids.front();
    }
    return nullptr;
}

btVector3 PhysicsScene::VelocityOf(const ColliderProxy& collider) {
    // For a dynamic body this is the velocity from before the solver changed it, so contact events
    // can report the speed of the impact.
    if (collider.body && collider.body->inWorld) return collider.body->preStepVelocity;
    return btVector3(0, 0, 0);
}

// --- colliders ---

void PhysicsScene::AddCollider(Collider& collider) {
    if (!collider.proxy) collider.proxy = std::make_unique<ColliderProxy>(collider);
    ColliderProxy& c = *collider.proxy;
    if (c.scene) return;
    c.scene = this;
    colliders.push_back(&c);
    Join(c);
    c.stamp = collider.transform().WorldStamp();
    c.layer = collider.gameObject().layer();
    if (c.BuildShape()) Attach(c, OwnerOf(collider));
}

void PhysicsScene::RemoveCollider(Collider& collider) {
    ColliderProxy* c = collider.Proxy();
    if (!c || c->scene != this) return;
    std::vector<ContactTracker::Event> exits = contacts->Extract(*c);
    Detach(*c);
    std::erase(colliders, c);
    if (c->queued) std::erase(queuedColliders, c);
    c->queued = false;
    c->Watch(nullptr);
    c->scene = nullptr;
    contacts->Deliver(exits);
}

void PhysicsScene::ColliderChanged(Collider& collider) {
    ColliderProxy* c = collider.Proxy();
    if (c && c->scene == this) SyncCollider(*c, true);
}

void PhysicsScene::Join(ColliderProxy& c) {
    c.joined = ++joins;
    c.Watch(&c.collider.transform());
}

void PhysicsScene::Join(BodyProxy& b) {
    b.joined = ++joins;
    b.Watch(&b.rigidbody.transform());
}

void PhysicsScene::Queue(ColliderProxy& c) {
    if (c.queued || c.scene != this || (writingBack && c.body == writingBack)) return;
    c.queued = true;
    queuedColliders.push_back(&c);
}

void PhysicsScene::Queue(BodyProxy& b) {
    if (b.queued || b.scene != this || !b.inWorld || &b == writingBack) return;
    b.queued = true;
    queuedBodies.push_back(&b);
}

void PhysicsScene::Attach(ColliderProxy& c, BodyProxy* owner) {
    Collider& collider = c.collider;
    c.trigger = collider.isTrigger();
    c.layer = collider.gameObject().layer();
    c.center = collider.center();
    c.body = owner;
    if (owner && !c.trigger) {
        c.childIndex = 0;  // set for real by the rebuild
        auto at = std::lower_bound(owner->solids.begin(), owner->solids.end(), &c,
                                   [](const ColliderProxy* x, const ColliderProxy* y) { return x->order < y->order; });
        owner->solids.insert(at, &c);
        c.localToBody = PoseOf(owner->rigidbody.transform()).inverse() * c.WorldPose();
        RebuildBody(*owner);
        return;
    }
    if (owner) {
        owner->triggers.push_back(&c);
        owner->Unpark(*dynamics);  // its velocity now matters to the trigger's contacts
    }
    AddStandalone(c);
}

// Leaves the proxy listed but out of the simulation. A solid child has no object of its own in the
// world, so its body is rebuilt without it; childIndex tells the two cases apart and is cleared
// only after that test.
void PhysicsScene::Detach(ColliderProxy& c) {
    BodyProxy* owner = c.body;
    c.body = nullptr;
    if (c.IsSolidChild()) {
        c.childIndex = -1;
        if (owner) {
            std::erase(owner->solids, &c);
            RebuildBody(*owner);
        }
        return;
    }
    RemoveStandalone(c);
    if (owner) std::erase(owner->triggers, &c);
}

void PhysicsScene::AddStandalone(ColliderProxy& c) {
    if (!c.object) {
        c.object = std::make_unique<btCollisionObject>();
        c.object->setUserPointer(&c);
        c.object->setUserIndex(static_cast<int>(ProxyKind::Collider));
    }
    c.object->setCollisionShape(c.shape.get());
    int flags = c.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    // A trigger moving with a body is kinematic; everything else here is static.
    flags |= c.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    c.object->setCollisionFlags(flags);
    btTransform pose = c.WorldPose();
    c.object->setWorldTransform(pose);
    c.object->setInterpolationWorldTransform(pose);
    c.broadphaseOnly = c.body == nullptr;
    if (c.broadphaseOnly) {
        // As addCollisionObject does, but outside the world's object list:
        // Bullet walks that list every step (boxes, islands), and a static
        // object needs none of it. Pairs, queries and contacts go through
        // the broadphase, which still holds it.
        btVector3 lo, hi;
        c.shape->getAabb(pose, lo, hi);
        c.object->setBroadphaseHandle(broadphase->createProxy(lo, hi, c.shape->getShapeType(), c.object.get(), 1, -1,
                                                              dispatcher.get()));
    } else {
        dynamics->addCollisionObject(c.object.get(), 1, -1);
    }
    // Static objects sleep (only awake partners test them); body triggers stay awake.
    c.object->forceActivationState(c.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    c.objectInWorld = true;
}

void PhysicsScene::RemoveStandalone(ColliderProxy& c) {
    if (!c.objectInWorld) return;
    if (c.broadphaseOnly) {
        // As removeCollisionObject does for the broadphase.
        if (btBroadphaseProxy* handle = c.object->getBroadphaseHandle()) {
            broadphase->getOverlappingPairCache()->cleanProxyFromPairs(handle, dispatcher.get());
            broadphase->destroyProxy(handle, dispatcher.get());
            c.object->setBroadphaseHandle(nullptr);
        }
    } else {
        dynamics->removeCollisionObject(c.object.get());
    }
    c.objectInWorld = false;
    c.broadphaseOnly = false;
}

void PhysicsScene::PlaceStandalone(ColliderProxy& c) {
    if (!c.objectInWorld) return;
    btTransform pose = c.WorldPose();
    c.object->setWorldTransform(pose);
    c.object->setInterpolationWorldTransform(pose);
    // The step does not re-box sleeping objects, so without this the broadphase would keep the old
    // box.
    dynamics->updateSingleAabb(c.object.get());
}

void PhysicsScene::RefreshPairs(btCollisionObject& object) {
    // Re-creates the broadphase entry, so that its pairs pass through the filter again; an object
    // that has no entry has no pairs to renew.
    if (object.getBroadphaseHandle()) dynamics->refreshBroadphaseProxy(&object);
}

void PhysicsScene::SyncCollider(ColliderProxy& c, bool full) {
    Collider& collider = c.collider;
    uint64_t stamp = collider.transform().WorldStamp();
    bool moved = stamp != c.stamp;
    int layer = collider.gameObject().layer();
    // An unmoved collider is skipped here even if its settings changed, unless `full` is set, as
    // Step and ColliderChanged do.
    if (!moved && !full && layer == c.layer) return;
    c.stamp = stamp;

    if (!c.shape) {
        // Parked without a usable shape until its settings change.
        if (c.ShapeOutdated() && c.BuildShape()) Attach(c, OwnerOf(collider));
        return;
    }
    BodyProxy* owner = moved ? OwnerOf(collider) : c.body;
    bool reshape = c.ShapeOutdated();
    if (owner != c.body || collider.isTrigger() != c.trigger || reshape) {
        // Detached before BuildShape, which replaces the shape Bullet still points to. If no shape
        // results, the proxy stays parked and detached.
        Detach(c);
        if (reshape && !c.BuildShape()) return;
        Attach(c, owner);
        return;
    }
    if (layer != c.layer) {
        c.layer = layer;
        // The layer is part of the body's layerBits, so a solid child needs its body rebuilt; an
        // object of its own only needs new pairs.
        if (c.IsSolidChild()) RebuildBody(*c.body);
        else if (c.objectInWorld) RefreshPairs(*c.object);
    }
    Vector3 center = collider.center();
    if (moved || center != c.center) {
        c.center = center;
        if (c.IsSolidChild()) {
            btTransform local = PoseOf(c.body->rigidbody.transform()).inverse() * c.WorldPose();
            // A child carried along by its body keeps its offset: 0 and 2 moving to 5 and 7 is
            // still 2. Only a real shift pays for a rebuild, and the tolerance absorbs rounding.
            if (!bullet::NearlyEqual(local, c.localToBody)) {
                c.localToBody = local;
                RebuildBody(*c.body);
            }
        } else {
            PlaceStandalone(c);
        }
    }
}

// --- bodies ---

void PhysicsScene::AddBody(Rigidbody& rigidbody) {
    if (!rigidbody.proxy) rigidbody.proxy = std::make_unique<BodyProxy>(rigidbody);
    BodyProxy& b = *rigidbody.proxy;
    if (b.inWorld) return;
    b.scene = this;
    b.inWorld = true;
    bodies.push_back(&b);
    Join(b);
    b.fieldsWritten = false;
    b.body->setLinearVelocity(ToBt(rigidbody.velocityState));
    b.body->setAngularVelocity(ToBt(rigidbody.angularVelocityState));
    b.mirroredVelocity = rigidbody.velocityState;
    b.mirroredAngularVelocity = rigidbody.angularVelocityState;
    RebuildBody(b);
    // Colliders below that now belong to this body join it.
    for (Collider* collider : rigidbody.gameObject().GetComponentsInChildren<Collider>()) {
        ColliderProxy* c = collider->Proxy();
        if (!c || c->scene != this || !c->shape) continue;
        BodyProxy* owner = OwnerOf(*collider);
        if (owner == c->body) continue;
        Detach(*c);
        Attach(*c, owner);
    }
}

void PhysicsScene::RemoveBody(Rigidbody& rigidbody) {
    BodyProxy* b = rigidbody.Proxy();
    if (!b || !b->inWorld || b->scene != this) return;
    // Kept for a later enable.
    rigidbody.velocityState = ToGlm(b->body->getLinearVelocity());
    rigidbody.angularVelocityState = ToGlm(b->body->getAngularVelocity());
    b->inWorld = false;
    joints.Drop(b->rigidbody, *dynamics);
    if (b->added) dynamics->removeRigidBody(b->body.get());
    b->added = false;
    b->parked = false;
    std::erase(bodies, b);
    if (b->queued) std::erase(queuedBodies, b);
    b->queued = false;
    b->Watch(nullptr);
    std::vector<ColliderProxy*> members = b->solids;
    members.insert(members.end(), b->triggers.begin(), b->triggers.end());
    for (ColliderProxy* c : members) Detach(*c);
    // Its colliders become static, or join a body further up.
    for (ColliderProxy* c : members) Attach(*c, OwnerOf(c->collider));
    b->scene = nullptr;
}

void PhysicsScene::BodyChanged(Rigidbody& rigidbody) {
    BodyProxy* b = rigidbody.Proxy();
    if (b && b->inWorld && b->scene == this) RebuildBody(*b);
}

void PhysicsScene::BodyFieldsWritten(Rigidbody& rigidbody) {
    BodyProxy* b = rigidbody.Proxy();
    if (!b || !b->inWorld || b->scene != this) return;
    b->fieldsWritten = true;
    Queue(*b);
}

void PhysicsScene::BodyMotionChanged(Rigidbody& rigidbody) {
    BodyProxy* b = rigidbody.Proxy();
    if (!b || !b->inWorld || b->scene != this) return;
    b->ApplyMotionSettings(FixedStepLength(), gravity);
    if (!b->kinematic) b->body->activate(true);
}

void PhysicsScene::RebuildBody(BodyProxy& b) {
    if (!b.inWorld) return;
    joints.Drop(b.rigidbody, *dynamics);
    if (b.added) dynamics->removeRigidBody(b.body.get());
    b.added = false;
    b.parked = false;
    Rigidbody& rb = b.rigidbody;
    Transform& t = rb.transform();
    btTransform objectPose = PoseOf(t);

    bool firstBuild = !b.built;
    if (firstBuild || rb.mass() != b.mass || rb.isKinematic() != b.kinematic) {
        if (!rb.isKinematic() && !(std::isfinite(rb.mass()) && rb.mass() > 0))
            Log::Error("Rigidbody on '" + rb.gameObject().name + "': mass " + std::to_string(rb.mass()) +
                       " is not positive; using 1 kg");
    }
    b.built = true;
    b.mass = rb.mass();
    b.kinematic = rb.isKinematic();
    btScalar mass = std::isfinite(b.mass) && b.mass > 0 ? b.mass : 1;

    while (b.compound.getNumChildShapes() > 0) b.compound.removeChildShapeByIndex(b.compound.getNumChildShapes() - 1);
    b.layerBits = 0;
    btVector3 inertia(1, 1, 1);
    if (b.solids.empty()) {
        b.principal.setIdentity();
        b.body->setCollisionShape(&b.empty);
        inertia *= mass / 6;  // a 1 m cube's
    } else if (b.solids.size() == 1) {
        // One collider: its own shape, centred on the body, skips the compound's cost.
        ColliderProxy* c = b.solids.front();
        c->childIndex = 0;
        b.layerBits = 1u << (c->layer & 31);
        b.principal = c->localToBody;
        c->shape->calculateLocalInertia(mass, inertia);
        b.body->setCollisionShape(c->shape.get());
    } else {
        float totalVolume = 0;
        for (size_t i = 0; i < b.solids.size(); ++i) {
            ColliderProxy* c = b.solids[i];
            c->childIndex = static_cast<int>(i);
            b.compound.addChildShape(c->localToBody, c->shape.get());
            b.layerBits |= 1u << (c->layer & 31);
            totalVolume += c->volume;
        }
        std::vector<btScalar> masses;
        masses.reserve(b.solids.size());
        for (ColliderProxy* c : b.solids) masses.push_back(mass * c->volume / totalVolume);
        btTransform principal;
        b.compound.calculatePrincipalAxisTransform(masses.data(), principal, inertia);
        if (!IsFinite(principal.getOrigin()) || !IsFinite(inertia) || !std::isfinite(principal.getRotation().w())) {
            principal.setIdentity();
            b.compound.calculateLocalInertia(mass, inertia);
        }
        for (size_t i = 0; i < b.solids.size(); ++i)
            b.compound.updateChildTransform(static_cast<int>(i), principal.inverse() * b.solids[i]->localToBody,
                                            false);
        b.compound.recalculateLocalAabb();
        b.principal = principal;
        b.body->setCollisionShape(&b.compound);
    }
    // Flat or tiny shapes give near-zero inertia, which spins without bound.
    btScalar floor = mass * btScalar(1e-4);
    inertia.setMax(btVector3(floor, floor, floor));

    int flags = b.body->getCollisionFlags();
    if (b.kinematic) {
        b.body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        b.body->setMassProps(0, btVector3(0, 0, 0));
    } else {
        b.body->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        b.body->setMassProps(mass, inertia);
    }
    b.body->updateInertiaTensor();
    b.ApplyMotionSettings(FixedStepLength(), gravity);
    btTransform pose = objectPose * b.principal;
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    // A joint's Build or an attached trigger brings a parked body in (Unpark).
    b.parked = b.kinematic && b.solids.empty() && b.triggers.empty();
    if (!b.parked) {
        dynamics->addRigidBody(b.body.get(), 1, -1);
        b.added = true;
    }
    if (b.kinematic) {
        b.body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        b.body->forceActivationState(ACTIVE_TAG);
        b.body->setDeactivationTime(0);
    }
    b.stamp = t.WorldStamp();
    // Read just now: the next move is news, whether it queues or leaves it stale.
    b.stale = false;
    b.Rearm();
}

void PhysicsScene::SyncBody(BodyProxy& b, bool compareSettings) {
    Rigidbody& rb = b.rigidbody;
    b.stale = false;  // the stamp below decides, as for any body
    if (compareSettings) {
        // Values written through the registry, not through the setters.
        if (rb.mass() != b.mass || rb.isKinematic() != b.kinematic) RebuildBody(b);
        else if (rb.drag() != b.drag || rb.angularDrag() != b.angularDrag || rb.useGravity() != b.useGravity ||
                 static_cast<int>(rb.constraints()) != b.constraints)
            b.ApplyMotionSettings(FixedStepLength(), gravity);
        if (rb.velocityState != b.mirroredVelocity) rb.SetVelocity(rb.velocityState);
        if (rb.angularVelocityState != b.mirroredAngularVelocity) rb.SetAngularVelocity(rb.angularVelocityState);
    }
    Transform& t = rb.transform();
    uint64_t stamp = t.WorldStamp();
    // A body with no solid has nothing a query could hit: its box waits for
    // the step, which renews the boxes of everything awake.
    bool boxed = !b.solids.empty();
    if (stamp != b.stamp) {
        b.stamp = stamp;
        b.Place(PoseOf(t), false);
        if (boxed) dynamics->updateSingleAabb(b.body.get());
    }
    if (b.hasMovePosition || b.hasMoveRotation) {
        btTransform current = b.ObjectPose();
        btTransform target(b.hasMoveRotation ? ToBt(b.moveRotation) : current.getRotation(),
                           b.hasMovePosition ? ToBt(b.movePosition) : current.getOrigin());
        b.hasMovePosition = b.hasMoveRotation = false;
        b.Place(target, true);
        b.movedThisStep = b.kinematic;
        if (boxed) dynamics->updateSingleAabb(b.body.get());
    }
}

// --- keeping in step ---

void PhysicsScene::SyncForRead(BodyProxy& b) {
    SyncQueued();
    b.CatchUp();
}

void PhysicsScene::SyncQueued() {
    if (queuedBodies.empty() && queuedColliders.empty()) return;
    // Bodies first, then colliders, each in the order they joined: the order
    // a walk over all of them would take, so Bullet sees the same sequence
    // of updates whichever way the changes came in.
    syncingBodies.swap(queuedBodies);
    syncingColliders.swap(queuedColliders);
    std::sort(syncingBodies.begin(), syncingBodies.end(),
              [](const BodyProxy* x, const BodyProxy* y) { return x->joined < y->joined; });
    std::sort(syncingColliders.begin(), syncingColliders.end(),
              [](const ColliderProxy* x, const ColliderProxy* y) { return x->joined < y->joined; });
    for (BodyProxy* b : syncingBodies) {
        b->queued = false;
        b->Rearm();
        bool written = b->fieldsWritten;
        b->fieldsWritten = false;
        if (b->inWorld && b->scene == this) SyncBody(*b, written);
    }
    for (ColliderProxy* c : syncingColliders) {
        c->queued = false;
        c->Rearm();
        if (c->scene == this) SyncCollider(*c, false);
    }
    syncingBodies.clear();
    syncingColliders.clear();
}

void PhysicsScene::Step(float dt) {
    SyncQueued();
    joints.BuildPending(*dynamics);
    for (BodyProxy* b : bodies) b->preStepVelocity = b->body->getLinearVelocity();
    dynamics->stepSimulation(dt, 0, dt);
    // A kinematic body's velocity is known only once the step saw its move.
    for (BodyProxy* b : bodies)
        if (b->kinematic) {
            b->SaveParkedMotion(dt);
            b->preStepVelocity = b->body->getLinearVelocity();
        }
    WriteBack();
    contacts->Collect();
    contacts->Dispatch();
}

void PhysicsScene::WriteBack() {
    moved.clear();
    for (BodyProxy* b : bodies)
        if ((!b->kinematic && b->body->isActive()) || b->movedThisStep) moved.push_back(b);
    // Parents first, so a child's world pose is set under its parent's new one.
    if (moved.size() > 1) {
        // By depth, then in the order they were in (a plain sort on both
        // keys needs no buffer of its own, unlike a stable sort).
        byDepth.clear();
        for (size_t i = 0; i < moved.size(); ++i) byDepth.emplace_back(Depth(moved[i]->rigidbody.gameObject()), i);
        std::sort(byDepth.begin(), byDepth.end());
        ordered.clear();
        for (const auto& entry : byDepth) ordered.push_back(moved[entry.second]);
        moved.swap(ordered);
    }
    for (BodyProxy* b : moved) {
        btTransform pose = b->ObjectPose();
        Rigidbody& rb = b->rigidbody;
        Transform& t = rb.transform();
        // The body and its own colliders already stand where this write puts
        // them: they stay out of the queue (what else hangs below still joins).
        writingBack = b;
        t.SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
        writingBack = nullptr;
        b->stamp = t.WorldStamp();
        b->stale = false;
        b->Rearm();
        for (ColliderProxy* c : b->solids) {
            c->stamp = c->collider.transform().WorldStamp();
            c->Rearm();
        }
        for (ColliderProxy* c : b->triggers) {
            c->stamp = c->collider.transform().WorldStamp();
            c->Rearm();
            PlaceStandalone(*c);
        }
        b->movedThisStep = false;
        if (!b->kinematic) {
            rb.velocityState = b->mirroredVelocity = ToGlm(b->body->getLinearVelocity());
            rb.angularVelocityState = b->mirroredAngularVelocity = ToGlm(b->body->getAngularVelocity());
        }
    }
}

// --- joints ---

void PhysicsScene::AddJoint(JointProxy& joint) {
    joint.scene = this;
    joints.Add(joint);
}

void PhysicsScene::RemoveJoint(JointProxy& joint) {
    joints.Remove(joint, *dynamics);
    joint.scene = nullptr;
}

// --- world settings ---

void PhysicsScene::SetIgnoreLayerCollision(int a, int b, bool ignore) {
    if (layers.Ignores(a, b) == ignore) return;
    layers.SetIgnore(a, b, ignore);
    // Pairs are filtered when they form: every object forms its pairs anew.
    for (ColliderProxy* c : colliders)
        if (c->objectInWorld) RefreshPairs(*c->object);
    for (BodyProxy* body : bodies)
        if (body->added) RefreshPairs(*body->body);
}

void PhysicsScene::SetGravity(const btVector3& value) {
    gravity = value;
    dynamics->setGravity(value);
    // Each Bullet body holds its own gravity, so it is set one by one; a sleeping body is woken
    // because it would not start to fall by itself. Bodies that do not use gravity are passed
    // over.
    for (BodyProxy* b : bodies) {
        if (!b->useGravity || b->kinematic) continue;
        b->body->setGravity(value);
        b->body->activate(true);
    }
}

}  // namespace engine
