#include <gtest/gtest.h>

#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/packages/tween/TweenSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// The tween system belongs to the world, so the plain pointer holds as long as the world does.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = testing_support::MakeWorld();
        tweens = &world->System<TweenSystem>();
        box = world->CreateGameObject("Box");
    }
    std::unique_ptr<World> world;
    TweenSystem* tweens = nullptr;
    GameObject* box = nullptr;
};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The loop counts enum values up to InOutBounce, so a curve placed after it would go untested.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        Ease ease = static_cast<Ease>(e);
        EXPECT_FLOAT_EQ(EaseValue(ease, 0), 0) << e;
        EXPECT_NEAR(EaseValue(ease, 1), 1, 1e-6f) << e;
    }
    struct Case {
        Ease ease;
        float t, expected;
    };
    // InQuad is t squared: 0.5 gives 0.25. OutQuad mirrors it: 1 - 0.5 x 0.5 = 0.75, and Unset
    // gives the same. InOutQuad joins two halves: 2 x 0.25 x 0.25 = 0.125 and 1 - 2 x 0.25 x 0.25
    // = 0.875.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},  {Ease::InQuad, 0.5f, 0.25f},   {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::Unset, 0.5f, 0.75f},    {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutQuad, 0.75f, 0.875f},
    };
    for (const Case& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f) << "OutBack overshoots before settling";
    EXPECT_NEAR(EaseValue(static_cast<Ease>(999), 0.5f), 0.75f, 1e-6f) << "unknown data eases like the default";
}

TEST_F(TweenTest, MoveReachesItsEndExactlyAndCompletesOnce) {
    box->transform().SetPosition({1, 2, 3});
    int completions = 0;
    Tween t = tweens->Move(box->transform(), {11, 2, -7}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    world->RunFor(0.5f);
    EXPECT_NEAR(box->transform().position().x, 6, 0.2f);
    world->RunFor(0.5f);
    EXPECT_EQ(box->transform().position(), Vector3(11, 2, -7));
    world->RunFor(1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive()) << "auto-killed once complete";
    t.Restart();  // a dead handle does nothing
    world->Step();
    EXPECT_EQ(box->transform().position(), Vector3(11, 2, -7));
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    struct Case {
        LoopType type;
        int loops;
        float at;  // seconds
        float expected;
    };
    const Case cases[] = {
        {LoopType::Restart, 3, 1.25f, 0.25f}, {LoopType::Restart, 3, 5.0f, 1.0f},
        {LoopType::Yoyo, 2, 1.25f, 0.75f},    {LoopType::Yoyo, 2, 5.0f, 0.0f},
        {LoopType::Incremental, 3, 2.5f, 2.5f}, {LoopType::Incremental, 3, 5.0f, 3.0f},
        {LoopType::Yoyo, -1, 7.25f, 0.75f},
    };
    for (const Case& c : cases) {
        float value = -1;
        tweens->Number(0, 1, 1, [&](float v) { value = v; }).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        world->RunFor(c.at);
        EXPECT_NEAR(value, c.expected, 0.02f) << "loop type " << static_cast<int>(c.type) << " x" << c.loops
                                              << " at " << c.at;
        tweens->KillAll();
        world->Step();
    }
}

TEST_F(TweenTest, VirtualFloatCallsBackEveryStepWithEasedValues) {
    std::vector<float> steps;
    tweens->Number(10, 20, 0.5f, [&](float v) { steps.push_back(v); });
    ASSERT_EQ(steps.size(), 1u) << "the start value shows as the tween is made";
    EXPECT_FLOAT_EQ(steps[0], 10);
    world->RunFor(1);
    EXPECT_EQ(steps.size(), 31u) << "one step per frame for 30 frames";
    EXPECT_FLOAT_EQ(steps.back(), 20);
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_GE(steps[i], steps[i - 1]);
    EXPECT_GT(steps[15] - 10, 5) << "OutQuad by default: past half way at half time";
}

TEST_F(TweenTest, DelayGameTimeAndRealTime) {
    float game = 0, real = 0;
    tweens->Number(0, 1, 1, [&](float v) { game = v; }).SetDelay(1).SetEase(Ease::Linear);
    tweens->Number(0, 1, 1, [&](float v) { real = v; }).SetRealTime(true).SetEase(Ease::Linear);
    world->RunFor(1);
    EXPECT_NEAR(game, 0, 1e-3f) << "still in its delay";
    EXPECT_FLOAT_EQ(real, 1);
    world->clock.timeScale = 0.00001f;  // paused
    world->RunFrames(60);
    EXPECT_LT(game, 0.01f) << "game-time tweens stop while paused";
    world->clock.timeScale = 1;
    world->RunFor(1.01f);
    EXPECT_FLOAT_EQ(game, 1);
}

TEST_F(TweenTest, DestroyedTargetsAndLinksStopTheirTweens) {
    int calls = 0;
    tweens->Scale(box->transform(), 3, 1).OnComplete([&] { ++calls; });
    GameObject* owner = world->CreateGameObject("Counter");
    tweens->Number(0, 1, 1, [&](float) { ++calls; }).BindTo(*owner);
    calls = 0;
    world->Step();
    EXPECT_EQ(calls, 1);
    world->Destroy(box);
    world->Destroy(owner);
    world->Step();
    int before = calls;
    world->RunFor(2);
    EXPECT_EQ(calls, before) << "no step or completion reaches a destroyed target";
    EXPECT_EQ(tweens->ActiveCount(), 0);
}

TEST_F(TweenTest, KillByTargetOrIdWithOrWithoutCompleting) {
    GameObject* banner = world->CreateGameObject("Banner");
    auto* image = banner->AddComponent<Image>();
    tweens->Fade(*image, 0, 1);
    tweens->Scale(banner->transform(), 2, 1);
    tweens->Move(box->transform(), {5, 0, 0}, 1).SetId("slide");
    world->Step();
    EXPECT_TRUE(tweens->IsTweening(*banner));
    EXPECT_EQ(tweens->Kill(*banner, true), 2) << "a game object's kill reaches its components' tweens";
    EXPECT_FLOAT_EQ(image->color.a, 0);
    EXPECT_EQ(banner->transform().localScale(), Vector3(2));
    EXPECT_EQ(tweens->KillById("slide"), 1);
    Vector3 stopped = box->transform().position();
    world->RunFor(1);
    EXPECT_EQ(box->transform().position(), stopped);
    EXPECT_FALSE(tweens->IsTweening(*banner));
}

TEST_F(TweenTest, WidgetsMoveInCanvasUnitsAndFadeTheirGroups) {
    GameObject* canvas = world->CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* popup = world->CreateGameObject("Popup");
    popup->transform().SetParent(&canvas->transform(), false);
    auto* rt = popup->AddComponent<RectTransform>();
    auto* group = popup->AddComponent<CanvasGroup>();
    tweens->MoveLocalX(popup->transform(), 20, 0.3f);
    tweens->Fade(*group, 0.25f, 0.3f);
    world->RunFor(0.3f);
    EXPECT_NEAR(rt->localPosition().x, 20, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition.x, 20, 1e-3f);
    EXPECT_FLOAT_EQ(popup->transform().localPosition().x, 0) << "the widget moved, not its Transform";
    EXPECT_FLOAT_EQ(group->alpha, 0.25f);
}

TEST_F(TweenTest, TextRevealTypesTheLineOutThenShowsItAll) {
    auto* text = box->AddComponent<Text>();
    text->text = "0123456789";
    tweens->RevealText(*text, 1).SetEase(Ease::Linear);
    EXPECT_EQ(text->VisibleText(), "");
    world->RunFor(0.5f);
    EXPECT_EQ(text->VisibleText().size(), 5u);
    world->RunFor(0.5f);
    EXPECT_EQ(text->maxVisibleCharacters, -1);
    text->text = "a longer line now";
    EXPECT_EQ(text->VisibleText(), "a longer line now");
}

}  // namespace
