#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/packages/tween/TweenAnimation.h"
#include "platform/packages/tween/TweenSystem.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// The ease is linear, so scale can be read as time over 0.5 s: 0.25 s gives 0.5. Setting fields
// after adding the component is fine because nothing plays until the world steps.
class TweenAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = testing_support::MakeWorld();
        banner = world->CreateGameObject("Wasted");
        anim = banner->AddComponent<TweenAnimation>();
        anim->animationType = TweenAnimation::AnimationType::Scale;
        anim->from = Vector4(0, 0, 0, 0);
        anim->to = Vector4(1, 1, 1, 0);
        anim->duration = 0.5f;
        anim->ease = Ease::Linear;
    }
    Vector3 Scale() const { return banner->transform().localScale(); }
    std::unique_ptr<World> world;
    GameObject* banner = nullptr;
    TweenAnimation* anim = nullptr;
};

TEST_F(TweenAnimationTest, AutoPlaysAtStartAndRestartReplaysFromTheBeginning) {
    int completions = 0;
    anim->onComplete.AddListener([&] { ++completions; });
    world->Step();
    EXPECT_LT(Scale().x, 0.1f);
    world->RunFor(1);
    EXPECT_EQ(Scale(), Vector3(1));
    EXPECT_EQ(completions, 1);

    banner->SetActive(false);
    banner->SetActive(true);
    anim->Restart();  // the banner replays each time it is shown
    EXPECT_EQ(Scale(), Vector3(0)) << "back to the start at once";
    world->RunFor(0.25f);
    EXPECT_NEAR(Scale().x, 0.5f, 0.05f);
    world->RunFor(0.5f);
    EXPECT_EQ(completions, 2);

    anim->Kill();
    anim->Restart();
    EXPECT_TRUE(anim->IsPlaying()) << "restart after a kill rebuilds";
}

TEST_F(TweenAnimationTest, RestartTakesAChangedDuration) {
    auto* text = banner->AddComponent<Text>();
    anim->animationType = TweenAnimation::AnimationType::TextReveal;
    anim->autoPlay = false;
    text->text = std::string(40, 'x');
    anim->duration = 40 * 0.03f;
    anim->Kill();
    anim->CreateTween();
    anim->Rewind();
    anim->Play();
    world->RunFor(0.6f);
    EXPECT_NEAR(text->maxVisibleCharacters, 20, 1);
    world->RunFor(0.61f);
    EXPECT_EQ(text->VisibleText().size(), 40u) << "the whole line after 1.2 s";
}

TEST_F(TweenAnimationTest, RelativeTweensReplayWithoutDrifting) {
    banner->transform().SetLocalPosition({0, 10, 0});
    anim->animationType = TweenAnimation::AnimationType::LocalMove;
    anim->isRelative = true;
    anim->from = Vector4(0, -5, 0, 0);
    anim->to = Vector4(0, 0, 0, 0);
    world->RunFor(1);
    EXPECT_EQ(banner->transform().localPosition(), Vector3(0, 10, 0));
    anim->Restart();
    EXPECT_EQ(banner->transform().localPosition(), Vector3(0, 5, 0));
    world->RunFor(1);
    anim->Restart();
    world->RunFor(1);
    EXPECT_EQ(banner->transform().localPosition(), Vector3(0, 10, 0));
}

TEST_F(TweenAnimationTest, YoyoLoopsAndAWrongTargetIsReported) {
    anim->loops = 2;
    anim->loopType = LoopType::Yoyo;
    world->RunFor(0.5f);
    EXPECT_NEAR(Scale().x, 1, 1e-3f);
    world->RunFor(0.5f);
    EXPECT_NEAR(Scale().x, 0, 1e-3f);

    LogCapture log;
    auto* fade = banner->AddComponent<TweenAnimation>();
    fade->animationType = TweenAnimation::AnimationType::Fade;
    fade->Restart();
    EXPECT_TRUE(log.Contains("TweenAnimation on 'Wasted': a Fade tween needs a matching widget on 'Wasted'"));
    EXPECT_FALSE(fade->HasTween());
}

TEST_F(TweenAnimationTest, DestroyingTheAnimationOrItsTargetStopsIt) {
    GameObject* other = world->CreateGameObject("Other");
    anim->target = other;
    world->Step();
    world->Destroy(other);
    world->RunFor(1);  // must not touch the freed target
    EXPECT_FALSE(anim->HasTween());
    anim->target = nullptr;
    anim->Restart();
    world->Destroy(banner);
    world->RunFor(1);
    EXPECT_EQ(world->System<TweenSystem>().ActiveCount(), 0);
}

}  // namespace
