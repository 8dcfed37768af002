// The animation step of a crowd: N animators on the pedestrian graph, each
// with damped locomotion floats set every frame as the AI bodies do, advanced
// and handing root motion to their transforms. Reports time per animator.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace {

using namespace engine;

void AnimateCrowd(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    WorldOptions options;
    options.contentDir = CITY_CONTENT_DIR;
    options.persistPrefs = false;
    auto world = std::make_unique<World>(options);
    const int count = static_cast<int>(state.range(0));
    std::vector<Animator*> animators;
    for (int i = 0; i < count; ++i) {
        GameObject* object = world->CreateGameObject("Person " + std::to_string(i));
        object->SetActive(false);
        auto* a = object->AddComponent<Animator>();
        a->controller = "AICharacter";
        object->SetActive(true);
        animators.push_back(a);
    }
    AnimationSystem& animation = world->System<AnimationSystem>();
    const float dt = 1.0f / 60.0f;
    int frame = 0;
    for (auto _ : state) {
        float forward = (frame++ % 120) < 60 ? 1.0f : 0.2f;
        for (Animator* a : animators) {
            a->SetFloat("Forward", forward, 0.1f, dt);
            a->SetFloat("Turn", 0.3f, 0.1f, dt);
            a->SetBool("OnGround", true);
            benchmark::DoNotOptimize(a->GetCurrentAnimatorStateInfo(0).normalizedTime);
        }
        animation.Animate(dt);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(AnimateCrowd)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
