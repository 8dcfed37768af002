// 50 traffic cars driving a lane loop through our layer (template cars:
// Vehicle on the raycast vehicle, TrafficDriver, controller, records), per
// frame, beside 50 raw Bullet raycast vehicles with the same chassis, wheels
// and fixed step in the same binary (goal: within 1.3x of raw), and the
// traffic drivers' own per-frame logic alone (goal: under 2 us per car).
// No camera looks on, so every car's entry volumes sleep, as they do in play
// for cars further than 40 m from the camera (most of the spawner's ring).
//   bench_vehicles --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/packages/vehicles/LaneNode.h"
#include "platform/packages/vehicles/TrafficDriver.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "registration/GameRegistry.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

constexpr int Cars = 50;
constexpr float FrameStep = 1.0f / 60.0f;
constexpr float FixedStep = 0.02f;

// A one-way loop round a 420 x 260 m rectangle, a node every 10 m, its end linked to its start.
std::vector<LaneNode*> Loop(World& world) {
    std::vector<Vector3> points;
    const float w = 420, h = 260;
    for (float x = 0; x < w; x += 10) points.push_back({x - w / 2, 0.02f, -h / 2});
    for (float z = 0; z < h; z += 10) points.push_back({w / 2, 0.02f, z - h / 2});
    for (float x = w; x > 0; x -= 10) points.push_back({x - w / 2, 0.02f, h / 2});
    for (float z = h; z > 0; z -= 10) points.push_back({-w / 2, 0.02f, z - h / 2});
    std::vector<LaneNode*> nodes;
    for (const Vector3& p : points) {
        GameObject* o = world.CreateGameObject("Node");
        o->transform().SetPosition(p);
        o->SetLayer(LaneNode::Layer);
        o->AddComponent<SphereCollider>()->SetTrigger(true);
        LaneNode* n = o->AddComponent<LaneNode>();
        n->mode = LaneNode::OneWay;
        nodes.push_back(n);
    }
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (i > 0) nodes[i]->previousNode = nodes[i - 1];
        if (i + 1 < nodes.size()) nodes[i]->nextNode = nodes[i + 1];
    }
    nodes.back()->links.push_back(nodes.front());
    return nodes;
}

struct Traffic {
    std::unique_ptr<World> world;
    std::vector<TrafficDriver*> drivers;

    Traffic() {
        if (TypeRegistry::Global().Empty()) game::RegisterAllComponents(TypeRegistry::Global());
        Log::SetEchoToStderr(false);
        world = testing_support::MakeWorld(testing_support::GameContentDir());
        GameObject* ground = world->CreateGameObject("Ground");
        ground->transform().SetPosition(Vector3(0, -0.5f, 0));
        ground->AddComponent<BoxCollider>()->SetSize(Vector3(700, 1, 500));
        std::vector<LaneNode*> nodes = Loop(*world);
        size_t stride = nodes.size() / Cars;
        for (int i = 0; i < Cars; ++i) {
            LaneNode* at = nodes[i * stride];
            LaneNode* next = at->nextNode ? at->nextNode.Get() : nodes.front();
            Vector3 p = at->transform().position();
            Quaternion facing = math::LookRotation(next->transform().position() - p);
            GameObject* car = world->InstantiateTemplate("Car_Sedan", p + Vector3(0, 0.3f, 0), facing);
            auto* driver = car->GetComponent<TrafficDriver>();
            driver->travelSide = 2;
            driver->currentNode = at;
            driver->nextNode = next;
            drivers.push_back(driver);
        }
        world->RunFor(8);  // up to cruising speed
    }
};

void BM_TrafficCarsOnLanesFrame(benchmark::State& state) {
    Traffic traffic;
    for (auto _ : state) traffic.world->Step();
    state.counters["cars"] = Cars;
}
BENCHMARK(BM_TrafficCarsOnLanesFrame)->Unit(benchmark::kMicrosecond);

// The drivers' frame logic alone: lanes, the cast ahead, speed and steering.
void BM_TrafficDriverLogicPerCar(benchmark::State& state) {
    Traffic traffic;
    for (auto _ : state)
        for (TrafficDriver* d : traffic.drivers) d->Update();
    state.SetItemsProcessed(state.iterations() * Cars);
}
BENCHMARK(BM_TrafficDriverLogicPerCar)->Unit(benchmark::kMicrosecond);

// The same 50 cars on raw Bullet: chassis box, four raycast wheels, the
// same fixed step taken as often per 1/60 s frame, constant drive and steer.
struct RawCars {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
    btBoxShape groundShape{btVector3(350, 0.5f, 250)};
    btCollisionObject ground;
    btBoxShape chassisShape{btVector3(0.925f, 0.48f, 2.25f)};
    btDefaultVehicleRaycaster raycaster{&dynamics};
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
    float accumulator = 0;

    RawCars() {
        dynamics.setGravity(btVector3(0, -9.81f, 0));
        ground.setCollisionShape(&groundShape);
        ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        dynamics.addCollisionObject(&ground);
        btVector3 inertia;
        chassisShape.calculateLocalInertia(1350, inertia);
        btRaycastVehicle::btVehicleTuning tuning;
        tuning.m_suspensionStiffness = 32;
        tuning.m_frictionSlip = 1.7f;
        for (int i = 0; i < Cars; ++i) {
            btTransform start(btQuaternion::getIdentity(), btVector3((i % 10) * 30.0f - 150, 1.3f, (i / 10) * 40.0f - 100));
            motions.push_back(std::make_unique<btDefaultMotionState>(start));
            btRigidBody::btRigidBodyConstructionInfo info(1350, motions.back().get(), &chassisShape, inertia);
            bodies.push_back(std::make_unique<btRigidBody>(info));
            bodies.back()->setActivationState(DISABLE_DEACTIVATION);
            dynamics.addRigidBody(bodies.back().get());
            auto v = std::make_unique<btRaycastVehicle>(tuning, bodies.back().get(), &raycaster);
            v->setCoordinateSystem(0, 1, 2);
            for (int w = 0; w < 4; ++w) {
                btVector3 at(w % 2 ? 0.8f : -0.8f, -0.15f, w < 2 ? 1.375f : -1.375f);
                v->addWheel(at, btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.28f, 0.34f, tuning, w < 2);
            }
            dynamics.addAction(v.get());
            vehicles.push_back(std::move(v));
        }
        for (int f = 0; f < 480; ++f) Frame();
    }
    void Frame() {
        accumulator += FrameStep;
        while (accumulator >= FixedStep) {
            for (auto& v : vehicles) {
                v->applyEngineForce(900, 2);
                v->applyEngineForce(900, 3);
                v->setSteeringValue(0.05f, 0);
                v->setSteeringValue(0.05f, 1);
            }
            dynamics.stepSimulation(FixedStep, 0, FixedStep);
            accumulator -= FixedStep;
        }
    }
};

void BM_RawBulletRaycastVehiclesFrame(benchmark::State& state) {
    RawCars raw;
    for (auto _ : state) raw.Frame();
    state.counters["cars"] = Cars;
}
BENCHMARK(BM_RawBulletRaycastVehiclesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
