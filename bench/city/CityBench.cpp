// The city's costs: loading it (layout expansion, colliders, lane chains and
// the nav mesh from its cache; goal 300 ms on one core), baking its nav mesh
// cold, and what the loaded static city adds to a headless frame of the play
// scene (goal: under 10 us), measured against the play scene with the city
// streamed out.
#include <benchmark/benchmark.h>

#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/navigation/NavMeshSurface.h"
#include "population/city/CityBuilder.h"
#include "registration/GameRegistry.h"
#include "support/TestWorld.h"

namespace {

void CityLoad(benchmark::State& state) {
    int objects = 0;
    for (auto _ : state) {
        auto world = testing_support::MakeWorld(testing_support::GameContentDir());
        engine::Scene* scene = world->Scenes().LoadSceneNow("City");
        if (!scene) {
            state.SkipWithError("the City scene does not load");
            return;
        }
        auto* surface = world->FindObjectOfType<engine::NavMeshSurface>();
        if (!surface || !surface->loadedFromCache) {
            state.SkipWithError("the nav mesh did not come from its cache");
            return;
        }
        objects = world->FindObjectOfType<game::CityBuilder>()->objectCount;
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = objects;
}

void CityColdBake(benchmark::State& state) {
    auto world = testing_support::MakeWorld(testing_support::GameContentDir());
    world->Scenes().LoadSceneNow("City");
    auto* surface = world->FindObjectOfType<engine::NavMeshSurface>();
    surface->cacheFile.clear();  // bake, do not read or write the cache
    for (auto _ : state) {
        if (!surface->BuildNavMesh()) state.SkipWithError("the bake failed");
    }
}

// Arg 1: with the city; 0: the play scene with the city unloaded.
void PlayFrame(benchmark::State& state) {
    auto world = testing_support::MakeWorld(testing_support::GameContentDir());
    world->Scenes().LoadSceneNow("Play");
    world->RunFrames(5);
    if (state.range(0) == 0) {
        world->Scenes().UnloadSceneAsync("City");
        world->RunFrames(5);
    }
    for (auto _ : state) world->Step();
}

// The city alone (no people, no player): what its static objects cost a
// frame, against an empty world.
void StaticCityFrame(benchmark::State& state) {
    auto world = testing_support::MakeWorld(testing_support::GameContentDir());
    if (state.range(0) == 1) world->Scenes().LoadSceneNow("City");
    world->RunFrames(5);
    for (auto _ : state) world->Step();
}

}  // namespace

BENCHMARK(StaticCityFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(CityLoad)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(CityColdBake)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(PlayFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    engine::Log::SetEchoLevel(engine::LogLevel::Warning);
    game::RegisterAllComponents(engine::TypeRegistry::Global());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
