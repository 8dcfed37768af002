// Frames per second of the windowed game: the play scene in a 1280 x 720
// window, no frame cap, under whatever GL the display offers (run it through
// run_windowed_bench.sh for Xvfb with software rendering). The argument is
// the render scale in percent: 100, and 75 as the game's resolution scaler
// sets it. Counters split the frame: world step, draw submission, swap.
//   CITY_BENCH_SCENE (default "Play"), CITY_BENCH_SECONDS (default 5)
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "app/runner/CommandLine.h"
#include "app/runner/GameSession.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/graphics/Screen.h"
#include "platform/render/WindowedRunner.h"
#include "registration/GameRegistry.h"

namespace {

std::string Env(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

void PlaySceneFrames(benchmark::State& state) {
    const float scale = static_cast<float>(state.range(0)) / 100.0f;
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
        windowed.seconds = std::stof(Env("CITY_BENCH_SECONDS", "5"));
        render::WindowedRunner runner(session.World(), windowed);
        if (!runner.Open()) {
            state.SkipWithError("no window (is DISPLAY set?)");
            return;
        }
        runner.Run([&](engine::World&) {
            // Measured uncapped, at the scale under test, whatever the scene asks.
            engine::Screen::SetTargetFrameRate(0);
            if (std::abs(engine::Screen::renderScale() - scale) > 1e-4f) engine::Screen::SetRenderScale(scale);
            return session.BeforeFrame();
        });
        const render::FrameTimings& t = runner.Timings();
        state.SetIterationTime(t.seconds);
        const double frames = static_cast<double>(std::max(t.frames, 1L));
        state.counters["fps"] = t.FramesPerSecond();
        state.counters["world_ms"] = t.worldSeconds * 1000 / frames;
        state.counters["draw_ms"] = t.drawSeconds * 1000 / frames;
        state.counters["swap_ms"] = t.swapSeconds * 1000 / frames;
        state.counters["frames"] = frames;
    }
}

}  // namespace

BENCHMARK(PlaySceneFrames)->Arg(100)->Arg(75)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
    engine::Log::SetEchoLevel(engine::LogLevel::Warning);
    game::RegisterAllComponents(engine::TypeRegistry::Global());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
