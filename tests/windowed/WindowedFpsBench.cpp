// Frames per second of the windowed game: the play scene in a 1280 x 720
// window under whatever GL the display offers (run it through
// run_windowed_bench.sh for Xvfb with software rendering). Arguments: the
// render scale in percent (100, and 75 as the game's resolution scaler sets
// it), static batching on or off, and the frame cap (0: none, to count frames
// per second; 60: the game's own cap). Counters split the frame: world step
// (wall and CPU time, and CPU time per fixed step), draw submission, swap,
// the CPU time of drawing and swapping on the main thread and of the whole
// process (with a software renderer's rasteriser threads; steadier than fps
// on a busy machine), and the 3D view's draw calls (with the static scenery
// merged, and without) and triangles (all passes). PlaySceneHeadlessSteps
// runs the same scene headless with the same world counters, for comparison:
// back to back, with the caches flushed before each step, or paced at 60
// frames a second as the capped game is (paced_60 1: the thread sleeps out
// each frame; 2: it spins, so its core never idles).
// Both count only the frames after a warm-up, so the scene's start (its
// loading, the first spawns) weighs on neither.
//
// Why the windowed step costs more: the step does the same work windowed as
// headless (counted: as many vehicle steps and physics syncs per second of
// play; posing the figures in view is about 3 % of it), but every part of
// it, Bullet's own step, the crowd and our components alike, runs slower,
// because it starts with little of its code and data in the core's caches.
// Two things empty them between steps. Drawing: our scene walk and, with a
// software GL, the driver's vertex work on this thread and its rasteriser
// threads' framebuffer traffic. And idling: a thread that sleeps out the rest
// of a frame (the cap, or waiting in the swap) finds its core's caches cold
// when it wakes, on this virtual machine at least; paced_60 shows that part
// without any drawing. Even a thread that spins out the frame finds its step
// slower than back to back, by about a third. A cache simulation of the
// headless step (valgrind
// --tool=callgrind --cache-sim=yes with a 1 MB last level, the core's L2)
// counts about 2,500 code and 6,400 data lines a step fetched from beyond it
// once the caches are flushed: components' hooks about 55 %, Bullet's step
// 27 %, the crowd 16 %. Neither waiting for the GL driver before stepping
// nor stepping on a core kept free of drawing helps (the draw, which reads
// what the step wrote, then slows as much). What brings the windowed figure
// down is a step that touches less memory.
//   CITY_BENCH_SCENE (default "Play"), CITY_BENCH_SECONDS (default 5),
//   CITY_BENCH_WARMUP (seconds of the scene's real time, default 3)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/runner/CommandLine.h"
#include "app/runner/GameSession.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/graphics/Screen.h"
#include "platform/render/WindowedRunner.h"
#include "registration/GameRegistry.h"

namespace {

std::string Env(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

double WarmUpSeconds() { return std::stod(Env("CITY_BENCH_WARMUP", "3")); }

// Timings of the frames since `from`.
render::FrameTimings Since(const render::FrameTimings& now, const render::FrameTimings& from) {
    render::FrameTimings t = now;
    t.frames -= from.frames;
    t.seconds -= from.seconds;
    t.worldSeconds -= from.worldSeconds;
    t.worldCpuSeconds -= from.worldCpuSeconds;
    t.fixedSteps -= from.fixedSteps;
    t.drawSeconds -= from.drawSeconds;
    t.swapSeconds -= from.swapSeconds;
    t.waitSeconds -= from.waitSeconds;
    t.drawCalls -= from.drawCalls;
    t.triangles -= from.triangles;
    t.presentCpuSeconds -= from.presentCpuSeconds;
    t.processCpuSeconds -= from.processCpuSeconds;
    return t;
}

void PlaySceneFrames(benchmark::State& state) {
    const float scale = static_cast<float>(state.range(0)) / 100.0f;
    const bool batching = state.range(1) != 0;
    const int frameCap = static_cast<int>(state.range(2));
    for (auto _ : state) {
        app::CommandLine options;
        options.scene = Env("CITY_BENCH_SCENE", "Play");
        std::ostringstream out, err;
        app::GameSession session(out, err);
        if (session.Start(options) != 0) {
            state.SkipWithError(("the scene does not start: " + err.str()).c_str());
            return;
        }
        render::WindowedOptions windowed;
        const double warmUp = WarmUpSeconds();
        windowed.seconds = static_cast<float>(warmUp) + std::stof(Env("CITY_BENCH_SECONDS", "5"));
        windowed.staticBatching = batching;
        render::WindowedRunner runner(session.World(), windowed);
        if (!runner.Open()) {
            state.SkipWithError("no window (is DISPLAY set?)");
            return;
        }
        render::FrameTimings warm;
        bool warmedUp = false;
        runner.Run([&](engine::World& world) {
            if (!warmedUp && world.clock.unscaledTimeExact >= warmUp) {
                warmedUp = true;
                warm = runner.Timings();
                warm.seconds = 0;
            }
            // Measured at the cap and the scale under test, whatever the scene asks.
            engine::Screen::SetTargetFrameRate(frameCap);
            if (std::abs(engine::Screen::renderScale() - scale) > 1e-4f) engine::Screen::SetRenderScale(scale);
            return session.BeforeFrame();
        });
        // Run() fills in the whole run's seconds only at its end.
        render::FrameTimings t = Since(runner.Timings(), warm);
        if (warmedUp) t.seconds = runner.Timings().seconds - warmUp;
        state.SetIterationTime(t.seconds);
        const double frames = static_cast<double>(std::max(t.frames, 1L));
        state.counters["fps"] = t.FramesPerSecond();
        state.counters["world_ms"] = t.worldSeconds * 1000 / frames;
        state.counters["world_cpu_ms"] = t.worldCpuSeconds * 1000 / frames;
        state.counters["world_cpu_us_per_fixed_step"] =
            t.worldCpuSeconds * 1e6 / static_cast<double>(std::max(t.fixedSteps, 1L));
        state.counters["draw_ms"] = t.drawSeconds * 1000 / frames;
        state.counters["swap_ms"] = t.swapSeconds * 1000 / frames;
        state.counters["present_cpu_ms"] = t.presentCpuSeconds * 1000 / frames;
        state.counters["process_cpu_ms"] = t.processCpuSeconds * 1000 / frames;
        state.counters["frames"] = frames;
        state.counters["draw_calls"] = t.drawCalls / frames;
        state.counters["triangles"] = t.triangles / frames;
    }
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Reads through more memory than the caches hold, so the next step starts
// with none of the world's data cached, as after drawing a frame.
void FlushCaches() {
    static std::vector<unsigned char> sweep(96u << 20, 1);
    unsigned sum = 0;
    for (size_t i = 0; i < sweep.size(); i += 64) sum += sweep[i]++;
    benchmark::DoNotOptimize(sum);
}

// The same scene stepped headless (1/60 s frames) for the same seconds of
// game time, with the same counters: the windowed world step is compared with
// it. Arguments: the caches flushed before every step; each frame paced to
// 1/60 s of real time, the thread sleeping out the rest as the capped game's
// does (1) or spinning (2).
void PlaySceneHeadlessSteps(benchmark::State& state) {
    const bool coldCaches = state.range(0) != 0;
    const int64_t pacing = state.range(1);
    for (auto _ : state) {
        app::CommandLine options;
        options.headless = true;
        options.scene = Env("CITY_BENCH_SCENE", "Play");
        std::ostringstream out, err;
        app::GameSession session(out, err);
        if (session.Start(options) != 0) {
            state.SkipWithError(("the scene does not start: " + err.str()).c_str());
            return;
        }
        engine::World& world = session.World();
        const double warmUp = WarmUpSeconds();
        const double seconds = warmUp + std::stof(Env("CITY_BENCH_SECONDS", "5"));
        double wall = 0, cpu = 0;
        long frames = 0, fixedSteps = 0;
        const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(1.0 / 60.0));
        auto nextFrame = std::chrono::steady_clock::now();
        while (world.clock.unscaledTimeExact < seconds) {
            if (!session.BeforeFrame()) break;
            if (world.clock.unscaledTimeExact < warmUp) {
                world.Step();
                continue;
            }
            if (coldCaches) FlushCaches();
            if (pacing != 0) {
                nextFrame += period;
                if (pacing == 1) std::this_thread::sleep_until(nextFrame);
                else
                    while (std::chrono::steady_clock::now() < nextFrame) {
                    }
            }
            const float fixedBefore = world.clock.fixedTime;
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = ThreadCpuSeconds();
            world.Step();
            cpu += ThreadCpuSeconds() - cpuStart;
            wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            fixedSteps += std::lround((world.clock.fixedTime - fixedBefore) / world.clock.fixedDeltaTime);
            ++frames;
        }
        state.SetIterationTime(wall);
        const double n = static_cast<double>(std::max(frames, 1L));
        state.counters["world_ms"] = wall * 1000 / n;
        state.counters["world_cpu_ms"] = cpu * 1000 / n;
        state.counters["world_cpu_us_per_fixed_step"] = cpu * 1e6 / static_cast<double>(std::max(fixedSteps, 1L));
        state.counters["frames"] = n;
    }
}

}  // namespace

BENCHMARK(PlaySceneHeadlessSteps)
    ->ArgNames({"cold_caches", "paced_60"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({0, 2})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// Args: render scale in percent, static batching on (1) or off (0), frame cap.
BENCHMARK(PlaySceneFrames)
    ->ArgNames({"scale", "batching", "cap"})
    ->Args({100, 1, 0})
    ->Args({75, 1, 0})
    ->Args({100, 0, 0})
    ->Args({75, 1, 60})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
    engine::Log::SetEchoLevel(engine::LogLevel::Warning);
    game::RegisterAllComponents(engine::TypeRegistry::Global());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
