// Steady-state frames of the shipped game, headless: the play scene loaded on
// its own, and the play scene reached through the whole game flow (consent,
// loading screen, main menu, play), where the flow's managers are alive too.
// Reports the world step time and the heap allocations per frame (goal: 0),
// also counted apart for the frames where objects come or go (built,
// destroyed, or their components started: the traffic and the pedestrians
// come and go around the player) and for the steady frames between.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "AllocationCounter.h"
#include "app/runner/GameSession.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "registration/GameRegistry.h"

namespace {

namespace fs = std::filesystem;

// A fresh profile folder, so the flow sees a first launch every time.
struct FreshProfile {
    fs::path dir;
    FreshProfile() {
        std::string pattern = (fs::temp_directory_path() / "city-bench-XXXXXX").string();
        dir = ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
        ::setenv("CITY_DATA_DIR", dir.c_str(), 1);
    }
    ~FreshProfile() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

void MeasureSteadyFrames(benchmark::State& state, app::CommandLine options, float warmUpSeconds) {
    engine::Log::SetEchoToStderr(false);
    game::RegisterAllComponents(engine::TypeRegistry::Global());
    FreshProfile profile;
    options.headless = true;
    options.contentDir = CITY_CONTENT_DIR;
    std::ostringstream out, err;
    app::GameSession session(out, err);
    if (session.Start(options) != 0) {
        state.SkipWithError(("the game does not start: " + err.str()).c_str());
        return;
    }
    engine::World& world = session.World();
    while (world.clock.unscaledTimeExact < warmUpSeconds) {
        if (!session.BeforeFrame()) {
            state.SkipWithError(("the script failed: " + err.str()).c_str());
            return;
        }
        world.Step();
    }
    const long before = AllocationCount();
    TraceAllocationsFromNow();
    int64_t frames = 0, churnFrames = 0;
    long churnAllocations = 0;
    double churnSeconds = 0, allSeconds = 0;
    for (auto _ : state) {
        const uint64_t built = world.ObjectsBuilt(), destroyed = world.ObjectsDestroyed();
        const uint64_t started = world.ComponentsStarted();
        const long frameStart = AllocationCount();
        const auto stepStart = std::chrono::steady_clock::now();
        world.Step();
        const double stepSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - stepStart).count();
        allSeconds += stepSeconds;
        const bool churn = world.ObjectsBuilt() != built || world.ObjectsDestroyed() != destroyed ||
                           world.ComponentsStarted() != started;
        if (churn) {
            ++churnFrames;
            churnAllocations += AllocationCount() - frameStart;
            churnSeconds += stepSeconds;
        }
        TraceFrameEnd(churn);
        ++frames;
    }
    const long all = AllocationCount() - before;
    const int64_t steadyFrames = frames - churnFrames;
    state.counters["allocs_per_frame"] = static_cast<double>(all) / static_cast<double>(std::max<int64_t>(frames, 1));
    state.counters["steady_frames"] = static_cast<double>(steadyFrames);
    state.counters["allocs_per_steady_frame"] =
        static_cast<double>(all - churnAllocations) / static_cast<double>(std::max<int64_t>(steadyFrames, 1));
    state.counters["spawn_frame_us"] = churnSeconds * 1e6 / static_cast<double>(std::max<int64_t>(churnFrames, 1));
    state.counters["steady_frame_us"] =
        (allSeconds - churnSeconds) * 1e6 / static_cast<double>(std::max<int64_t>(steadyFrames, 1));
    state.counters["allocs_per_spawn_frame"] =
        static_cast<double>(churnAllocations) / static_cast<double>(std::max<int64_t>(churnFrames, 1));
}

void BM_PlaySceneFrame(benchmark::State& state) {
    app::CommandLine options;
    options.scene = "Play";
    MeasureSteadyFrames(state, options, 5);
}
BENCHMARK(BM_PlaySceneFrame)->Iterations(6000)->Unit(benchmark::kMicrosecond);

void BM_GameFlowFrame(benchmark::State& state) {
    app::CommandLine options;
    options.script = (fs::path(CITY_CONTENT_DIR) / "scripts" / "Flow.json").string();
    MeasureSteadyFrames(state, options, 21);
}
BENCHMARK(BM_GameFlowFrame)->Iterations(6000)->Unit(benchmark::kMicrosecond);

}  // namespace
