// Physics through our layer beside the same work on raw Bullet, in one
// binary: fixed steps of 20 capsules and 8 boxes (kept awake by a stirring
// push; 100 steps per iteration), 1,000 ray casts and 1,000 sphere overlaps
// against that floor in a block of 200 buildings. The goal is our layer
// within 1.3x of raw for each pair. On a busy machine compare medians of
// interleaved runs:
//   bench_physics --benchmark_repetitions=8 --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchScene.h"
#include "RawBulletScene.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "registration/GameRegistry.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;
using namespace physicsbench;

// The world owns the objects; the body and physics pointers are borrowed and die with it. Bodies
// are kept in the order of the shape list, so index 0 to 19 are the capsules and 20 to 27 the
// crates.
struct OurScene {
    std::unique_ptr<World> world;
    std::vector<Rigidbody*> bodies;
    PhysicsWorld* physics = nullptr;

    explicit OurScene(const std::vector<Shape>& shapes) {
        Log::SetEchoToStderr(false);
        world = testing_support::MakeWorld();
        for (const Shape& s : shapes) {
            GameObject* o = world->CreateGameObject(s.dynamic ? "Body" : "Static");
            o->transform().SetPosition(s.position);
            if (s.kind == Shape::Kind::Box) {
                o->AddComponent<BoxCollider>()->SetSize(s.size);
            } else {
                auto* capsule = o->AddComponent<CapsuleCollider>();
                capsule->SetRadius(s.radius);
                // The shape's height includes the caps, so 1.8 with a radius of 0.3 leaves a
                // straight middle part of 1.2.
                capsule->SetHeight(s.height);
            }
            if (s.dynamic) bodies.push_back(o->AddComponent<Rigidbody>());
        }
        physics = &world->System<PhysicsWorld>();
    }

    // Pushes every body, then advances physics alone, without running a whole world frame. The
    // push depends on body index and step number, so the order of the bodies must match the raw
    // scene's. Body 0 at step 0 gets (0, 0, 8).
    void Step(int step) {
        for (size_t i = 0; i < bodies.size(); ++i) bodies[i]->AddForce(Stir(static_cast<int>(i), step));
        physics->FixedStep(kStep);
    }
};

// Each iteration is 100 steps from a freshly built scene (built untimed), so
// both sides run the same stretch of the same motion.
constexpr int kSteps = 100;

void BM_Step100Ours(benchmark::State& state) {
    int onFloor = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<OurScene>(StepScene());
        state.ResumeTiming();
        for (int step = 0; step < kSteps; ++step) scene->Step(step);
        state.PauseTiming();
        // Starting again from zero makes the counter describe the last run instead of a sum over
        // iterations. The floor reaches from y = -1 to 0, so a result of 28 means that no body has
        // fallen below it.
        onFloor = 0;
        for (Rigidbody* rb : scene->bodies) onFloor += rb->transform().position().y > -1 ? 1 : 0;
        // The scene is destroyed while the clock is stopped; left to the end of the iteration, its
        // teardown would be timed.
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["onFloor"] = onFloor;
}

void BM_Step100Raw(benchmark::State& state) {
    int onFloor = 0;
    size_t touching = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<RawBulletScene>(StepScene());
        state.ResumeTiming();
        for (int step = 0; step < kSteps; ++step) scene->Step(step);
        state.PauseTiming();
        onFloor = 0;
        for (const btTransform& pose : scene->poses) onFloor += pose.getOrigin().y() > -1 ? 1 : 0;
        // The contact figure has to be read before the scene is released. It shows whether the
        // bodies were really in contact during the measured work.
        touching = scene->touching();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["onFloor"] = onFloor;
    state.counters["touching"] = static_cast<double>(touching);
}

void BM_Raycast1000Ours(benchmark::State& state) {
    // The scene is built once before the loop because the casts do not change it. The static
    // Raycast call names no world, so this one has to stay alive throughout.
    OurScene scene(QueryScene());
    std::vector<RaySpec> rays = Rays(1000);
    RaycastHit hit;
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const RaySpec& r : rays) hits += Physics::Raycast(r.origin, r.direction, hit, kRayLength) ? 1 : 0;
        // The hit record is otherwise unused, so this keeps the compiler from dropping the work of
        // filling it.
        benchmark::DoNotOptimize(hit);
    }
    // The ray list has a fixed seed, so this count can be held against the raw one: a clear
    // difference would mean that the two sides do not answer the same question.
    state.counters["hits"] = hits;
}

void BM_Raycast1000Raw(benchmark::State& state) {
    RawBulletScene scene(QueryScene());
    std::vector<RaySpec> rays = Rays(1000);
    // The hit details are requested here too, so that the raw side also pays for producing a
    // point, a normal and an object.
    btVector3 point, normal;
    const btCollisionObject* object = nullptr;
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const RaySpec& r : rays) hits += scene.Raycast(r, point, normal, object) ? 1 : 0;
        benchmark::DoNotOptimize(object);
    }
    state.counters["hits"] = hits;
}

void BM_OverlapSphere1000Ours(benchmark::State& state) {
    OurScene scene(QueryScene());
    std::vector<Vector3> centres = BlastCentres(1000);
    // The vector is declared outside the loops so that its storage can be reused from one query to
    // the next.
    std::vector<Collider*> found;
    size_t total = 0;
    for (auto _ : state) {
        // The total covers one pass over the 1,000 centres, whatever number of iterations the
        // library chooses.
        total = 0;
        for (const Vector3& c : centres) {
            scene.physics->OverlapSphere(c, kBlastRadius, QueryFilter{}, found);
            total += found.size();
        }
    }
    state.counters["found"] = static_cast<double>(total);
}

void BM_OverlapSphere1000Raw(benchmark::State& state) {
    RawBulletScene scene(QueryScene());
    std::vector<Vector3> centres = BlastCentres(1000);
    // The raw side reuses one result vector in the same way, which keeps allocation costs
    // comparable.
    std::vector<const btCollisionObject*> found;
    size_t total = 0;
    for (auto _ : state) {
        total = 0;
        for (const Vector3& c : centres) {
            scene.Overlap(c, kBlastRadius, found);
            total += found.size();
        }
    }
    state.counters["found"] = static_cast<double>(total);
}

}  // namespace

// The time is for 100 steps, so a step takes a hundredth of it.
BENCHMARK(BM_Step100Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step100Raw)->Unit(benchmark::kMicrosecond);
// Each iteration makes 1,000 queries, so the microseconds shown read directly as nanoseconds per
// query: 500 would mean 500 ns for one ray. The same holds for the overlaps.
BENCHMARK(BM_Raycast1000Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raycast1000Raw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OverlapSphere1000Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OverlapSphere1000Raw)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // Component types are registered before the benchmarks build their worlds, which is why main
    // is written out here instead of using BENCHMARK_MAIN.
    game::RegisterAllComponents(TypeRegistry::Global());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
