// One frame of a world with 1,000 objects, each carrying three components:
// one updating every frame, one waiting in a sequence, one idle. Reports the
// time per update call and the heap allocations per steady-state frame.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/World.h"

namespace {

using namespace engine;

class Spinner : public Component {
public:
    float angle = 0;
    void Update() override { angle += 90.0f * Time().deltaTime; }
};

class Waiter : public Component {
public:
    int wakes = 0;
    void Start() override { StartSequence("Loop", Loop()); }
    Sequence Loop() {
        while (true) {
            co_await GameSeconds(5);
            ++wakes;
        }
    }
};

class Idle : public Component {};

struct Fixture {
    std::unique_ptr<World> world;
    Fixture() {
        Log::SetEchoToStderr(false);
        WorldOptions options;
        options.persistPrefs = false;
        world = std::make_unique<World>(options);
        for (int i = 0; i < 1000; ++i) {
            GameObject* o = world->CreateGameObject("Object");
            o->AddComponent<Spinner>();
            o->AddComponent<Waiter>();
            o->AddComponent<Idle>();
        }
        world->RunFrames(10);  // past Start and the first waits
    }
};

void BM_Frame1000Objects(benchmark::State& state) {
    Fixture fixture;
    long allocBefore = AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        fixture.world->Step();
        ++frames;
    }
    long allocated = AllocationCount() - allocBefore;
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
    // 1,000 Update calls per frame (the only per-frame hook used).
    state.counters["ns_per_update_call"] =
        benchmark::Counter(static_cast<double>(frames) * 1000, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
