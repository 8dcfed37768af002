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
//
// Before a step's rays the car gathers, with one broadphase box query round
// all its wheels' rays, the static pieces they may meet (a tree walk per car
// instead of one per wheel); each ray then tests those whose box it crosses,
// exactly as a broadphase ray walk would pick them, and in the same order.
class WheelRaycaster : public btVehicleRaycaster {
public:
    // Room for the few static pieces under a car, taken when the car is built rather than on its first rays.
    WheelRaycaster(btDynamicsWorld& world, const btCollisionObject& self) : world(world), self(self) {
        found.reserve(16);
    }

    // The pieces within lo..hi, for the rays cast until Release.
    void Gather(const btVector3& lo, const btVector3& hi) {
        struct Overlaps : btBroadphaseAabbCallback {
            WheelRaycaster* caster = nullptr;
            bool process(const btBroadphaseProxy* proxy) override {
                caster->Consider(proxy);
                return true;
            }
        } overlaps;
        overlaps.caster = this;
        found.clear();
        world.getBroadphase()->aabbTest(lo, hi, overlaps);
        gatheredLo = lo;
        gatheredHi = hi;
        gathered = true;
    }
    void Release() { gathered = false; }

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        btVector3 delta = to - from;
        btScalar length = delta.length();
        if (length < SIMD_EPSILON) return nullptr;
        btVector3 dir = delta / length;
        btVector3 inverse;
        unsigned int signs[3];
        for (int i = 0; i < 3; ++i) {
            inverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1 / dir[i];
            signs[i] = inverse[i] < 0;
        }

        if (!(gathered && Inside(from) && Inside(to))) {
            // A ray outside what was gathered walks the broadphase itself.
            struct Candidates : btBroadphaseRayCallback {
                WheelRaycaster* caster = nullptr;
                bool process(const btBroadphaseProxy* proxy) override {
                    caster->Consider(proxy);
                    return true;
                }
            } candidates;
            candidates.caster = this;
            for (int i = 0; i < 3; ++i) {
                candidates.m_rayDirectionInverse[i] = inverse[i];
                candidates.m_signs[i] = signs[i];
            }
            candidates.m_lambda_max = length;
            gathered = false;
            found.clear();
            world.getBroadphase()->rayTest(from, to, candidates);
        }

        btScalar best = 1;
        btVector3 bestNormal(0, 1, 0);
        const btCollisionObject* hitObject = nullptr;
        for (const btCollisionObject* object : found) {
            // The broadphase ray walk's own test, against the piece's box.
            const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
            btVector3 bounds[2] = {proxy->m_aabbMin, proxy->m_aabbMax};
            btScalar enter = 1;
            if (!btRayAabb2(from, inverse, signs, bounds, enter, 0, length)) continue;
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
    void Consider(const btBroadphaseProxy* proxy) {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == &self || !object->hasContactResponse()) return;
        const btRigidBody* body = btRigidBody::upcast(object);
        if (body && (body->getInvMass() != 0 || body->isKinematicObject())) return;
        found.push_back(object);
    }

    bool Inside(const btVector3& p) const {
        for (int i = 0; i < 3; ++i)
            if (p[i] < gatheredLo[i] || p[i] > gatheredHi[i]) return false;
        return true;
    }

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
    bool gathered = false;
    btVector3 gatheredLo{0, 0, 0}, gatheredHi{0, 0, 0};
};

// Room round the box of a car's wheel rays: the rays are recomputed by
// Bullet's step from the same pose, so this only absorbs rounding.
constexpr btScalar kGatherMargin = btScalar(0.05);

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

    // The rays updateVehicle casts: from each wheel's connection point along
    // its suspension, rest length plus radius long, from the body's pose now.
    void GatherUnderWheels() {
        const btTransform& chassis = vehicle->getChassisWorldTransform();
        btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
        for (int i = 0; i < vehicle->getNumWheels(); ++i) {
            const btWheelInfo& w = vehicle->getWheelInfo(i);
            btVector3 from = chassis(w.m_chassisConnectionPointCS);
            btVector3 to = from + chassis.getBasis() * w.m_wheelDirectionCS *
                                      (w.getSuspensionRestLength() + w.m_wheelsRadius);
            lo.setMin(from);
            lo.setMin(to);
            hi.setMax(from);
            hi.setMax(to);
        }
        btVector3 margin(kGatherMargin, kGatherMargin, kGatherMargin);
        raycaster->Gather(lo - margin, hi + margin);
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
        GatherUnderWheels();
        vehicle->updateVehicle(dt);
        raycaster->Release();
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
