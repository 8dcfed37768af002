#include "platform/packages/vehicles/bullet/RaycastChassis.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include "platform/engine/World.h"
#include "platform/physics/PhysicsAction.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BodyProxy.h"
#include "platform/physics/bullet/BoxRay.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/PhysicsScene.h"

namespace engine {
namespace {

using bullet::ToBt;
using bullet::ToGlm;

// Wheel rays stand on static geometry only (see the header). Boxes are hit
// by the physics layer's exact box test (a wheel would otherwise lose a long
// road at speed); other shapes go through Bullet's own test.
class WheelRaycaster : public btVehicleRaycaster {
public:
    // Room for the few static pieces under a wheel, taken when the car is built rather than on its first rays.
    WheelRaycaster(btDynamicsWorld& world, const btCollisionObject& self) : world(world), self(self) { found.reserve(16); }

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        btVector3 delta = to - from;
        btScalar length = delta.length();
        if (length < SIMD_EPSILON) return nullptr;
        btVector3 dir = delta / length;

        struct Candidates : btBroadphaseRayCallback {
            std::vector<const btCollisionObject*>* out = nullptr;
            const btCollisionObject* self = nullptr;
            bool process(const btBroadphaseProxy* proxy) override {
                const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                if (object == self || !object->hasContactResponse()) return true;
                const btRigidBody* body = btRigidBody::upcast(object);
                if (body && (body->getInvMass() != 0 || body->isKinematicObject())) return true;
                out->push_back(object);
                return true;
            }
        } candidates;
        found.clear();
        candidates.out = &found;
        candidates.self = &self;
        for (int i = 0; i < 3; ++i) {
            candidates.m_rayDirectionInverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1 / dir[i];
            candidates.m_signs[i] = candidates.m_rayDirectionInverse[i] < 0;
        }
        candidates.m_lambda_max = length;
        world.getBroadphase()->rayTest(from, to, candidates);

        btScalar best = 1;
        btVector3 bestNormal(0, 1, 0);
        const btCollisionObject* hitObject = nullptr;
        for (const btCollisionObject* object : found) {
            btScalar fraction;
            btVector3 normal;
            if (!Cast(*object, from, to, fraction, normal) || fraction >= best) continue;
            best = fraction;
            bestNormal = normal;
            hitObject = object;
        }
        if (!hitObject) return nullptr;
        result.m_hitPointInWorld = from.lerp(to, best);
        result.m_hitNormalInWorld = bestNormal;
        result.m_distFraction = best;
        return const_cast<btCollisionObject*>(hitObject);
    }

private:
    static bool Cast(const btCollisionObject& object, const btVector3& from, const btVector3& to,
                     btScalar& fraction, btVector3& normal) {
        const btCollisionShape* shape = object.getCollisionShape();
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) return bullet::RayBox(object, from, to, fraction, normal);
        btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), to);
        btCollisionWorld::ClosestRayResultCallback callback(from, to);
        callback.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        btCollisionWorld::rayTestSingle(start, end, const_cast<btCollisionObject*>(&object), shape,
                                        object.getWorldTransform(), callback);
        if (!callback.hasHit()) return false;
        fraction = callback.m_closestHitFraction;
        normal = callback.m_hitNormalWorld.normalized();
        return true;
    }

    btDynamicsWorld& world;
    const btCollisionObject& self;
    std::vector<const btCollisionObject*> found;
};

// The body axis (column of its principal frame) closest to an object axis.
int ClosestAxis(const btMatrix3x3& principal, int objectAxis) {
    int best = 0;
    for (int j = 1; j < 3; ++j)
        if (btFabs(principal[objectAxis][j]) > btFabs(principal[objectAxis][best])) best = j;
    return best;
}

}  // namespace

struct RaycastChassis::Impl : PhysicsAction {
    explicit Impl(Rigidbody& body) : rigidbody(body) {}

    Rigidbody& rigidbody;
    std::vector<WheelSpec> specs;
    std::vector<float> engineForce, brakeForce, steerDegrees;
    std::vector<WheelState> states;
    std::unique_ptr<WheelRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    const btRigidBody* builtFor = nullptr;
    btTransform builtPrincipal = btTransform::getIdentity();
    size_t builtWheels = 0;

    BodyProxy* LiveProxy() const {
        BodyProxy* p = rigidbody.Proxy();
        if (!p || !p->inWorld || !p->added || p->kinematic || !p->body || !p->scene) return nullptr;
        return p;
    }

    void Build(BodyProxy& p) {
        btDynamicsWorld& dynamics = p.scene->Dynamics();
        raycaster = std::make_unique<WheelRaycaster>(dynamics, *p.body);
        btRaycastVehicle::btVehicleTuning tuning;
        vehicle = std::make_unique<btRaycastVehicle>(tuning, p.body.get(), raycaster.get());
        const btMatrix3x3& basis = p.principal.getBasis();
        vehicle->setCoordinateSystem(ClosestAxis(basis, 0), ClosestAxis(basis, 1), ClosestAxis(basis, 2));
        btTransform toBody = p.principal.inverse();
        btMatrix3x3 rotate = basis.transpose();
        for (const WheelSpec& s : specs) {
            btWheelInfo& w = vehicle->addWheel(toBody * ToBt(s.connection), rotate * btVector3(0, -1, 0),
                                               rotate * btVector3(-1, 0, 0), s.restLength, s.radius, tuning,
                                               s.steered);
            w.m_suspensionStiffness = s.stiffness;
            w.m_wheelsDampingCompression = s.dampingCompression;
            w.m_wheelsDampingRelaxation = s.dampingRelaxation;
            w.m_maxSuspensionTravelCm = s.maxTravel * 100;
            w.m_maxSuspensionForce = s.maxSuspensionForce;
            w.m_frictionSlip = s.frictionSlip;
            w.m_rollInfluence = s.rollInfluence;
        }
        // A vehicle parked for a while must still answer its wheels.
        p.body->setActivationState(DISABLE_DEACTIVATION);
        builtFor = p.body.get();
        builtPrincipal = p.principal;
        builtWheels = specs.size();
    }

    void StepAction(float dt) override {
        BodyProxy* p = LiveProxy();
        if (!p) return;
        if (!vehicle || builtFor != p->body.get() || builtWheels != specs.size() ||
            !bullet::NearlyEqual(builtPrincipal, p->principal))
            Build(*p);
        for (int i = 0; i < vehicle->getNumWheels(); ++i) {
            vehicle->applyEngineForce(engineForce[i], i);
            // Bullet's brake is the largest rolling impulse a wheel may take in one step.
            vehicle->setBrake(brakeForce[i] * dt, i);
            vehicle->setSteeringValue(steerDegrees[i] * math::Deg2Rad, i);
        }
        vehicle->updateVehicle(dt);
        for (int i = 0; i < vehicle->getNumWheels(); ++i) {
            const btWheelInfo& w = vehicle->getWheelInfo(i);
            WheelState& s = states[i];
            s.contact = w.m_raycastInfo.m_isInContact;
            s.suspensionLength = static_cast<float>(w.m_raycastInfo.m_suspensionLength);
            s.spin = static_cast<float>(w.m_rotation);
            s.steering = static_cast<float>(w.m_steering);
            s.skid = static_cast<float>(w.m_skidInfo);
            s.contactPoint = ToGlm(w.m_raycastInfo.m_contactPointWS);
        }
    }
};

RaycastChassis::RaycastChassis(Rigidbody& body) : impl(std::make_unique<Impl>(body)) {
    body.world().System<PhysicsWorld>().AddAction(*impl);
}

RaycastChassis::~RaycastChassis() {
    if (World* world = World::Current())
        if (PhysicsWorld* physics = world->FindSystem<PhysicsWorld>()) physics->RemoveAction(*impl);
    if (BodyProxy* p = impl->rigidbody.Proxy(); p && p->body && impl->builtFor == p->body.get())
        p->body->forceActivationState(ACTIVE_TAG);
}

int RaycastChassis::AddWheel(const WheelSpec& spec) {
    impl->specs.push_back(spec);
    impl->engineForce.push_back(0);
    impl->brakeForce.push_back(0);
    impl->steerDegrees.push_back(0);
    WheelState state;
    state.suspensionLength = spec.restLength;
    impl->states.push_back(state);
    return static_cast<int>(impl->specs.size()) - 1;
}

int RaycastChassis::WheelCount() const { return static_cast<int>(impl->specs.size()); }

namespace {
bool InRange(int wheel, size_t count) { return wheel >= 0 && static_cast<size_t>(wheel) < count; }
}  // namespace

void RaycastChassis::SetEngineForce(int wheel, float newtons) {
    if (InRange(wheel, impl->specs.size()) && std::isfinite(newtons)) impl->engineForce[wheel] = newtons;
}
void RaycastChassis::SetBrake(int wheel, float newtons) {
    if (InRange(wheel, impl->specs.size()) && std::isfinite(newtons)) impl->brakeForce[wheel] = std::max(0.0f, newtons);
}
void RaycastChassis::SetSteering(int wheel, float degrees) {
    if (InRange(wheel, impl->specs.size()) && std::isfinite(degrees)) impl->steerDegrees[wheel] = degrees;
}

WheelState RaycastChassis::Wheel(int wheel) const {
    return InRange(wheel, impl->states.size()) ? impl->states[wheel] : WheelState{};
}

bool RaycastChassis::Active() const { return impl->LiveProxy() && impl->vehicle; }

}  // namespace engine
