// Frames of a headless world full of player-template characters walking in
// circles (the real template: body, capsule, animator, root motion, ground
// ray and headroom cast every physics step). Reports the time of one frame
// and its share per character; the goal is a flat share (linear cost) of at
// most 15 us per character. The second set places the same 30 characters
// among 10,000 static box colliders: the goal is within 10 % of the 30 alone.
//   taskset -c 3 bench_player --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/TouchInput.h"
#include "platform/physics/BoxCollider.h"
#include "registration/GameRegistry.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

GameObject* Block(World& world, const Vector3& position, const Vector3& size) {
    GameObject* o = world.CreateGameObject("Block");
    o->transform().SetPosition(position);
    o->AddComponent<BoxCollider>()->SetSize(size);
    return o;
}

struct CharacterWorld {
    std::unique_ptr<World> world;
    int walkers = 0;

    // `characters` in a square grid 3 m apart around the origin; `statics`
    // boxes on a 10 m grid around them, leaving the characters' ground clear.
    CharacterWorld(int characters, int statics) {
        Log::SetEchoToStderr(false);
        world = testing_support::MakeWorld(testing_support::GameContentDir());
        Block(*world, {0, -0.5f, 0}, {2000, 1, 2000});
        int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(characters))));
        for (int i = 0; i < characters; ++i) {
            float x = 3.0f * static_cast<float>(i % side - side / 2), z = 3.0f * static_cast<float>(i / side - side / 2);
            if (world->InstantiateTemplate("Player", Vector3(x, 0, z), Quaternion(1, 0, 0, 0))) ++walkers;
        }
        float clear = 3.0f * static_cast<float>(side) + 20;
        for (int placed = 0, cell = 0; placed < statics; ++cell) {
            float x = 10.0f * static_cast<float>(cell % 150 - 75), z = 10.0f * static_cast<float>(cell / 150 - 75);
            if (std::fabs(x) < clear && std::fabs(z) < clear) continue;
            Block(*world, {x, 1, z}, {2, 2, 2});
            ++placed;
        }
        // Forward and a little to the right: every character walks a circle.
        TouchInput::Current().Script().SetAxis("Joystick Move Y", 1);
        TouchInput::Current().Script().SetAxis("Joystick Move X", 0.35f);
        world->RunFor(2);  // settled and walking
    }
};

void Report(benchmark::State& state, int walkers) {
    state.counters["characters"] = walkers;
    state.counters["per_character"] = benchmark::Counter(static_cast<double>(state.iterations()) * walkers,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_CharactersWalking(benchmark::State& state) {
    CharacterWorld scene(static_cast<int>(state.range(0)), 0);
    for (auto _ : state) scene.world->Step();
    Report(state, scene.walkers);
}

void BM_ThirtyCharactersAmongStatics(benchmark::State& state) {
    CharacterWorld scene(30, static_cast<int>(state.range(0)));
    for (auto _ : state) scene.world->Step();
    Report(state, scene.walkers);
}

}  // namespace

// Loading and unloading a crowd: `n` characters (each with its jointed
// figure) placed, stepped once, and destroyed, in a world holding nothing else.
void BM_SpawnAndDestroyCharacters(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    auto world = testing_support::MakeWorld(testing_support::GameContentDir());
    Block(*world, {0, -0.5f, 0}, {2000, 1, 2000});
    int n = static_cast<int>(state.range(0));
    std::vector<GameObject*> spawned;
    for (auto _ : state) {
        spawned.clear();
        for (int i = 0; i < n; ++i)
            spawned.push_back(world->InstantiateTemplate(
                "Player", Vector3(3.0f * static_cast<float>(i % 20), 0, 3.0f * static_cast<float>(i / 20)),
                Quaternion(1, 0, 0, 0)));
        world->Step();
        for (GameObject* o : spawned)
            if (o) world->DestroyImmediate(o);
    }
    state.counters["per_character"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_CharactersWalking)->Arg(10)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThirtyCharactersAmongStatics)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpawnAndDestroyCharacters)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    game::RegisterAllComponents(TypeRegistry::Global());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
