// Posing a crowd: N figures on the pedestrian graph, each walking (the
// locomotion blend of idle, walk and run by "Forward") with its upper-body
// layer on, posed from their clips and written to their bones. Reports the
// pose pass per frame; the animators advance outside the timing.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Skeleton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "registration/GameRegistry.h"

namespace {

using namespace engine;

void PoseFigures(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    game::RegisterAllComponents(TypeRegistry::Global());  // once; the templates need it
    WorldOptions options;
    options.contentDir = CITY_CONTENT_DIR;
    options.persistPrefs = false;
    auto world = std::make_unique<World>(options);
    const int count = static_cast<int>(state.range(0));
    std::vector<Animator*> animators;
    for (int i = 0; i < count; ++i) {
        GameObject* person = world->CreateGameObject("Person " + std::to_string(i));
        person->transform().SetPosition({static_cast<float>(i % 25) * 2.0f, 0, static_cast<float>(i / 25) * 2.0f});
        auto* a = person->AddComponent<Animator>();
        a->SetController("AICharacter");
        world->InstantiateTemplate("HumanFigure", &person->transform());
        animators.push_back(a);
    }
    world->Step();  // Start: the skeletons find their animators
    AnimationSystem& animation = world->System<AnimationSystem>();
    PoseView view;
    view.drawn = true;
    view.distance = 1e6f;
    animation.SetPoseView(view);
    const float dt = 1.0f / 60.0f;
    for (Animator* a : animators) {
        a->SetFloat("Forward", 0.6f);  // between the walk and the run
        a->SetLayerWeight(a->GetLayerIndex("Upper Body"), 1);
    }
    int bones = animators.front()->gameObject().GetComponentInChildren<Skeleton>()->boneCount();
    for (auto _ : state) {
        state.PauseTiming();
        for (Animator* a : animators) a->Advance(dt);
        state.ResumeTiming();
        animation.PoseSkeletons(dt);
    }
    state.counters["bones"] = bones;
    state.SetItemsProcessed(state.iterations() * count);  // figures posed per second
}
BENCHMARK(PoseFigures)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
