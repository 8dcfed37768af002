// Twenty ragdolls settling: the figures fall from standing and come to rest
// over 3 s of game time, once through the game (Joint, Ragdoll, the physics
// world's sync and write-back, whole frames) and once as the same Bullet
// bodies, shapes and constraints stepped raw, with their poses read back.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Ragdoll.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BodyProxy.h"
#include "platform/physics/bullet/JointProxy.h"

namespace {

using namespace engine;

constexpr int kRagdolls = 20;
constexpr int kFrames = 180;  // 3 s at 60 frames a second: 150 physics steps

struct Crowd {
    std::unique_ptr<World> world;
    std::vector<Ragdoll*> ragdolls;

    Crowd() {
        WorldOptions options;
        options.contentDir = CITY_CONTENT_DIR;
        options.persistPrefs = false;
        world = std::make_unique<World>(options);
        GameObject* ground = world->CreateGameObject("Ground");
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({100, 1, 100});
        for (int i = 0; i < kRagdolls; ++i) {
            GameObject* person = world->CreateGameObject("Person");
            person->transform().SetPosition({static_cast<float>(i % 5) * 2.5f, 0, static_cast<float>(i / 5) * 2.5f});
            GameObject* figure = world->InstantiateTemplate("HumanFigure", &person->transform());
            ragdolls.push_back(figure->GetComponent<Ragdoll>());
        }
        world->Step();
        for (Ragdoll* r : ragdolls) {
            for (Rigidbody* part : r->Parts()) part->SetKinematic(false);
            for (Collider* c : r->gameObject().GetComponentsInChildren<Collider>(true)) c->SetEnabled(true);
            r->Parts().front()->AddForce({0.5f, 0, 1.5f}, ForceMode::VelocityChange);
        }
    }
};

// The same bodies and constraints, copied out of a game crowd into a bare world.
struct RawCrowd {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape groundShape{btVector3(50, 0.5f, 50)};
    std::unique_ptr<btCollisionObject> ground;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> constraints;
    std::vector<btTransform> poses;

    explicit RawCrowd(Crowd& source) {
        world.setGravity(btVector3(0, btScalar(-9.81), 0));
        ground = std::make_unique<btCollisionObject>();
        ground->setCollisionShape(&groundShape);
        ground->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        world.addCollisionObject(ground.get());
        std::vector<std::pair<const btRigidBody*, btRigidBody*>> copies;
        for (Ragdoll* r : source.ragdolls)
            for (Rigidbody* part : r->Parts()) {
                const btRigidBody& from = *part->Proxy()->body;
                btVector3 inertia = from.getInvInertiaDiagLocal();
                btScalar mass = btScalar(1) / from.getInvMass();
                btRigidBody::btRigidBodyConstructionInfo info(
                    mass, nullptr, const_cast<btCollisionShape*>(from.getCollisionShape()),
                    btVector3(1 / inertia.x(), 1 / inertia.y(), 1 / inertia.z()));
                auto body = std::make_unique<btRigidBody>(info);
                body->setWorldTransform(from.getWorldTransform());
                body->setDamping(from.getLinearDamping(), from.getAngularDamping());
                body->setLinearVelocity(from.getLinearVelocity());
                body->setGravity(world.getGravity());
                world.addRigidBody(body.get());
                copies.emplace_back(&from, body.get());
                bodies.push_back(std::move(body));
            }
        auto copyOf = [&](const btRigidBody& b) {
            for (auto& [from, to] : copies)
                if (from == &b) return to;
            return static_cast<btRigidBody*>(nullptr);
        };
        for (Ragdoll* r : source.ragdolls)
            for (Joint* j : r->gameObject().GetComponentsInChildren<Joint>()) {
                btTypedConstraint* c = j->Proxy()->constraint.get();
                btRigidBody* a = copyOf(c->getRigidBodyA());
                btRigidBody* b = copyOf(c->getRigidBodyB());
                std::unique_ptr<btTypedConstraint> copy;
                if (auto* hinge = dynamic_cast<btHingeConstraint*>(c)) {
                    auto h = std::make_unique<btHingeConstraint>(*a, *b, hinge->getAFrame(), hinge->getBFrame());
                    h->setLimit(hinge->getLowerLimit(), hinge->getUpperLimit());
                    copy = std::move(h);
                } else {
                    auto* cone = static_cast<btConeTwistConstraint*>(c);
                    auto k = std::make_unique<btConeTwistConstraint>(*a, *b, cone->getAFrame(), cone->getBFrame());
                    k->setLimit(cone->getSwingSpan1(), cone->getSwingSpan2(), cone->getTwistSpan());
                    copy = std::move(k);
                }
                copy->setOverrideNumSolverIterations(c->getOverrideNumSolverIterations());
                world.addConstraint(copy.get(), true);
                constraints.push_back(std::move(copy));
            }
        poses.resize(bodies.size());
    }
    ~RawCrowd() {
        for (auto& c : constraints) world.removeConstraint(c.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
        world.removeCollisionObject(ground.get());
    }
    void Settle() {
        const btScalar dt = btScalar(0.02);
        for (int step = 0; step < kFrames * 5 / 6; ++step) {
            world.stepSimulation(dt, 0, dt);
            for (size_t i = 0; i < bodies.size(); ++i)
                if (bodies[i]->isActive()) poses[i] = bodies[i]->getWorldTransform();
        }
    }
};

void BM_TwentyRagdollsSettleOurs(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    for (auto _ : state) {
        state.PauseTiming();
        auto crowd = std::make_unique<Crowd>();
        state.ResumeTiming();
        for (int frame = 0; frame < kFrames; ++frame) crowd->world->Step(1.0f / 60.0f);
        state.PauseTiming();
        crowd.reset();
        state.ResumeTiming();
    }
}

void BM_TwentyRagdollsSettleRaw(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    for (auto _ : state) {
        state.PauseTiming();
        auto crowd = std::make_unique<Crowd>();
        crowd->world->Step(1.0f / 60.0f);  // the constraints are built before the first step
        auto raw = std::make_unique<RawCrowd>(*crowd);
        state.ResumeTiming();
        raw->Settle();
        state.PauseTiming();
        raw.reset();
        crowd.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_TwentyRagdollsSettleOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwentyRagdollsSettleRaw)->Unit(benchmark::kMillisecond);

}  // namespace
