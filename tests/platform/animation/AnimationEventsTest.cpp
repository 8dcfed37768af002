#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/AnimationEvents.h"
#include "platform/animation/Animator.h"
#include "platform/engine/GameObject.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// A figure on the "EventTest" graph whose Beat, WindUp and Strike responses
// write "<name>:<event>@<frame>" into a shared log.
struct Figure {
    GameObject* object = nullptr;
    Animator* animator = nullptr;
    AnimationEvents* events = nullptr;
};

class AnimationEventsTest : public ::testing::Test {
protected:
    Figure Make(const std::string& name) {
        Figure f;
        f.object = world->CreateGameObject(name);
        f.animator = f.object->AddComponent<Animator>();
        f.animator->SetController("EventTest");
        f.events = f.object->AddComponent<AnimationEvents>();
        for (const char* event : {"Beat", "WindUp", "Strike"}) {
            f.events->responses.push_back({event, {}});
            f.events->responses.back().response.AddListener(
                [this, name, event] { log.push_back(name + ":" + event + "@" + std::to_string(frame)); });
        }
        return f;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            world->Step();
        }
    }
    int Count(const std::string& entry) const {
        int n = 0;
        for (const auto& line : log) n += line.rfind(entry, 0) == 0;
        return n;
    }

    std::unique_ptr<World> world = testing_support::MakeWorld();
    std::vector<std::string> log;
    int frame = 0;
};

}  // namespace

TEST_F(AnimationEventsTest, ALoopingClipRaisesItsEventOncePerLoopOnLayersThatWeigh) {
    Figure f = Make("A");
    Run(180);
    // 0.29 s into each 1 s loop: frames 18, 78 and 138.
    EXPECT_EQ(log, (std::vector<std::string>{"A:Beat@18", "A:Beat@78", "A:Beat@138"}));
    log.clear();
    f.animator->SetLayerWeight(1, 1);
    Run(60);
    EXPECT_EQ(Count("A:Beat"), 2) << "the upper layer's clip speaks too once it weighs";
}

TEST_F(AnimationEventsTest, AStateEnteredRaisesItsStartAndEachMomentOnceWhileItHolds) {
    Figure f = Make("A");
    Run(5);
    f.animator->SetTrigger("Go");
    Run(1);
    EXPECT_EQ(log, (std::vector<std::string>{"A:WindUp@6"})) << "the event at time 0 of the state entered";
    Run(40);  // 0.5 s clip: the strike at 0.25 s, then it holds its end until the exit blend
    EXPECT_EQ(Count("A:Strike"), 1);
    EXPECT_EQ(Count("A:WindUp"), 1);
    EXPECT_EQ(f.animator->GetCurrentAnimatorStateInfo(0).name, "Loop");
}

TEST_F(AnimationEventsTest, ABlendsDestinationSpeaksWhileTheSourcePlaysOn) {
    Figure f = Make("A");
    Run(10);
    f.animator->SetTrigger("Fade");  // a 0.2 s blend from Loop into Strike
    Run(10);
    ASSERT_TRUE(f.animator->IsInTransition(0));
    // The loop passes its beat at frame 18 while it fades out; the strike starts at once.
    EXPECT_EQ(log, (std::vector<std::string>{"A:WindUp@11", "A:Beat@18"}));
}

TEST_F(AnimationEventsTest, ResponsesRunAfterEveryAnimatorSteppedAndSkipWhatTheyHid) {
    Figure a = Make("A");
    Figure b = Make("B");
    // A's beat hides B in the very frame B's own beat was passed.
    a.events->responses[0].response.entries.push_back({Ref<GameObject>(b.object), "GameObject", "SetActive", Value(false)});
    Run(20);
    EXPECT_EQ(log, (std::vector<std::string>{"A:Beat@18"}));
    EXPECT_FALSE(b.object->activeSelf());
}

TEST_F(AnimationEventsTest, AnimatorsWithoutAReceiverPassNothing) {
    GameObject* object = world->CreateGameObject("Plain");
    auto* animator = object->AddComponent<Animator>();
    animator->SetController("EventTest");
    Run(20);
    EXPECT_TRUE(animator->FiredEvents().empty());
    object->AddComponent<AnimationEvents>()->responses.push_back({"Beat", {}});
    int heard = 0;
    object->GetComponent<AnimationEvents>()->responses[0].response.AddListener([&] { ++heard; });
    Run(60);
    EXPECT_EQ(heard, 1) << "a receiver added later is found";
}
