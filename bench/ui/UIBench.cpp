// Cost of the HUD-sized UI work done every frame: the draw list, a hit test
// and the tweens advancing.
#include <benchmark/benchmark.h>

#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/packages/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "registration/GameRegistry.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// `panels` panels of 10 buttons, each with a label: 2 + 20 graphics per panel.
std::unique_ptr<World> MakeHud(int panels) {
    game::RegisterAllComponents(TypeRegistry::Global());
    auto world = testing_support::MakeWorld();
    GameObject* root = world->CreateGameObject("HUD");
    root->AddComponent<Canvas>();
    for (int p = 0; p < panels; ++p) {
        GameObject* panel = world->CreateGameObject("Panel");
        panel->transform().SetParent(&root->transform(), false);
        auto* prt = panel->AddComponent<RectTransform>();
        prt->sizeDelta = {400, 400};
        // Four panels to a row: p = 5 lands at x = 400 - 600 = -200, y = 100 - 300 = -200. Rows
        // are 100 apart but panels are 400 high, so from the fifth panel on they overlap.
        prt->anchoredPosition = {static_cast<float>(p % 4) * 400 - 600, static_cast<float>(p / 4) * 100 - 300};
        panel->AddComponent<Image>();
        panel->AddComponent<CanvasGroup>();
        for (int b = 0; b < 10; ++b) {
            GameObject* button = world->CreateGameObject("Button");
            button->transform().SetParent(&panel->transform(), false);
            auto* rt = button->AddComponent<RectTransform>();
            rt->sizeDelta = {80, 30};
            // Two columns of five: b = 7 gives x = 100 - 50 = 50 and y = 120 - 100 = 20. The
            // spacing exceeds the 80 by 30 size, so buttons in one panel stay apart.
            rt->anchoredPosition = {static_cast<float>(b % 2) * 100 - 50, static_cast<float>(b / 2) * 40 - 100};
            button->AddComponent<Image>();
            button->AddComponent<Button>();
            GameObject* label = world->CreateGameObject("Label");
            label->transform().SetParent(&button->transform(), false);
            label->AddComponent<RectTransform>();
            label->AddComponent<Text>()->text = "Label";
        }
    }
    // Runs the first frame here, so its start-up work stays out of the timed loops.
    world->Step();
    return world;
}

void BM_CollectDrawItems(benchmark::State& state) {
    auto world = MakeHud(static_cast<int>(state.range(0)));
    UISystem& ui = world->System<UISystem>();
    // DoNotOptimize keeps the result alive; otherwise the compiler could drop work whose result
    // goes unread.
    for (auto _ : state) benchmark::DoNotOptimize(ui.CollectDrawItems());
    state.counters["graphics"] = static_cast<double>(ui.Elements().size());
}
// The argument is the panel count. 50 panels make 1,051 objects: the root plus 21 per panel
// (itself, ten buttons, ten labels).
BENCHMARK(BM_CollectDrawItems)->Arg(5)->Arg(25)->Arg(50);

void BM_Raycast(benchmark::State& state) {
    auto world = MakeHud(static_cast<int>(state.range(0)));
    UISystem& ui = world->System<UISystem>();
    // The point is the same each time, so runs differ only in the size of the HUD.
    for (auto _ : state) benchmark::DoNotOptimize(ui.Raycast({900, 600}));
}
BENCHMARK(BM_Raycast)->Arg(5)->Arg(25);

void BM_TweensAdvance(benchmark::State& state) {
    auto world = MakeHud(1);
    TweenSystem& tweens = world->System<TweenSystem>();
    std::vector<GameObject*> boxes;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* box = world->CreateGameObject("Box");
        tweens.Move(box->transform(), {10, 0, 0}, 1e6f).SetLoops(-1, LoopType::Yoyo);
        boxes.push_back(box);
    }
    for (auto _ : state) tweens.Animate(1.0f / 60);
}
BENCHMARK(BM_TweensAdvance)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
