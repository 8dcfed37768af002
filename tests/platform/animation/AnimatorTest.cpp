#include <gtest/gtest.h>

#include <cmath>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Must equal the time one world step advances: the waited time and the root motion of a single
// step are both worked out from it.
constexpr float Frame = 1.0f / 60.0f;

// Takes over root motion and records what it was handed.
class RootMotionCatcher : public Component {
public:
    void OnRootMotion() override {
        ++calls;
        total += GetComponent<Animator>()->deltaPosition;
    }
    int calls = 0;
    Vector3 total{0};
};

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override { world = testing_support::MakeWorld(); }

    // The animator comes back already awake, with its graph bound, so layers, states and
    // parameters can be read before the first step. The world owns the object.
    Animator* Make(const char* controller, const char* name = "Hero") {
        GameObject* object = world->CreateGameObject(name);
        object->SetActive(false);  // the controller must be set before Awake
        auto* animator = object->AddComponent<Animator>();
        animator->controller = controller;
        object->SetActive(true);
        return animator;
    }
    // During a blend this is the state being left, not the one being entered. It is empty for a
    // layer that does not exist or when the graph was not loaded.
    static std::string State(const Animator* a, int layer = 0) { return a->GetCurrentAnimatorStateInfo(layer).name; }
    // Measured in lengths of the state, not in seconds: 0.3 s into a 0.5 s state reads 0.6.
    static float Time(const Animator* a, int layer = 0) {
        return a->GetCurrentAnimatorStateInfo(layer).normalizedTime;
    }

    std::unique_ptr<World> world;
};

// One transition out of Idle: the state it leads to, a parameter value just short of its
// condition, and one that meets it.
struct ConditionCase {
    const char* state;
    std::function<void(Animator&)> notYet;  // must not fire
    std::function<void(Animator&)> fire;
};

TEST_F(AnimatorTest, EachConditionKindFiresOnlyWhenItHolds) {
    // The float pairs pin down strict comparison: 0.5 must not pass the greater test while 0.51
    // must, and -0.5 must not pass the less test while -0.6 must. Each case has a parameter of its
    // own.
    const ConditionCase cases[] = {
        {"IfState", [](Animator& a) { a.SetBool("b", false); }, [](Animator& a) { a.SetBool("b", true); }},
        {"IfNotState", [](Animator& a) { a.SetBool("nb", true); }, [](Animator& a) { a.SetBool("nb", false); }},
        {"GreaterState", [](Animator& a) { a.SetFloat("f", 0.5f); }, [](Animator& a) { a.SetFloat("f", 0.51f); }},
        {"LessState", [](Animator& a) { a.SetFloat("g", -0.5f); }, [](Animator& a) { a.SetFloat("g", -0.6f); }},
        {"EqualsState", [](Animator& a) { a.SetInteger("i", 2); }, [](Animator& a) { a.SetInteger("i", 3); }},
        {"NotEqualState", [](Animator& a) { a.SetInteger("j", 0); }, [](Animator& a) { a.SetInteger("j", -1); }},
    };
    // A new animator per case starts in Idle with default parameters, so a value set for one case
    // cannot fire a transition in the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        Animator* a = Make("Conditions");
        c.notYet(*a);
        // Several frames, so a condition that wrongly holds has time to leave Idle.
        world->RunFrames(3);
        EXPECT_EQ(State(a), "Idle");
        c.fire(*a);
        world->Step();
        EXPECT_EQ(State(a), c.state);
        world->Destroy(&a->gameObject());
        world->Step();
    }
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionItFires) {
    Animator* a = Make("TestCharacter");
    a->SetTrigger("Punch");
    // A trigger reads as a bool that stays true until a transition uses it up.
    EXPECT_TRUE(a->GetBool("Punch"));
    world->Step();
    EXPECT_EQ(State(a), "Punch");
    EXPECT_FALSE(a->GetBool("Punch")) << "consumed";
    // A non-looping move runs on past 1 until its exit time (1.5).
    world->RunFor(1.2f);
    EXPECT_EQ(State(a), "Punch");
    EXPECT_GT(Time(a), 1.0f);
    world->RunFor(0.4f);
    EXPECT_EQ(State(a), "Grounded");
    // Long enough for a trigger that was still set to start another punch and be seen in it.
    world->RunFor(1.0f);
    EXPECT_EQ(State(a), "Grounded") << "one trigger, one punch";
}

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionCanConsumeIt) {
    Animator* a = Make("TestCharacter");
    a->SetBool("OnGround", false);
    world->Step();
    ASSERT_EQ(State(a), "Airborne");
    a->SetTrigger("Punch");  // only Grounded may punch
    world->RunFrames(5);
    EXPECT_TRUE(a->GetBool("Punch"));
    // Landing starts a blend, and the current state stays Airborne until it ends. The waiting
    // trigger is usable once Grounded is current, which is why the punch shows after a further 0.3
    // s and not on this step.
    a->SetBool("OnGround", true);
    world->Step();
    EXPECT_TRUE(a->IsInTransition(0));
    world->RunFor(0.3f);
    EXPECT_EQ(State(a), "Punch");
    EXPECT_FALSE(a->GetBool("Punch"));

    // The first punch is still running here and leaves at its exit time. Had the second trigger
    // survived, a new punch would have begun then and still be playing after 2 s, so ending in
    // Grounded proves the reset worked.
    a->SetTrigger("Punch");
    a->ResetTrigger("Punch");
    world->RunFor(2.0f);
    EXPECT_EQ(State(a), "Grounded") << "a reset trigger fires nothing";
}

TEST_F(AnimatorTest, AnyStateTransitionInterruptsAndMayRestartItself) {
    Animator* a = Make("TestCharacter");
    a->SetTrigger("Punch");
    world->RunFor(0.3f);
    ASSERT_EQ(State(a), "Punch");
    // The punch is far from its exit time of 1.5, so only a transition that ignores the current
    // state's own exits can replace it this soon.
    a->SetTrigger("React0");
    world->Step();
    EXPECT_EQ(State(a), "React0");
    world->RunFor(0.3f);
    EXPECT_NEAR(Time(a), 0.6f, 0.05f);
    // The state name is the same before and after, so the restart shows in the time alone. One
    // frame of a 0.5 s state is about 0.033, under the 0.05 limit, whereas without a restart the
    // time would be above 0.6.
    a->SetTrigger("React0");
    world->Step();
    EXPECT_EQ(State(a), "React0");
    EXPECT_LT(Time(a), 0.05f) << "restarted by the self transition";
    world->RunFor(0.55f);
    EXPECT_EQ(State(a), "Grounded") << "exit time 1 of a 0.5 s reaction";
}

TEST_F(AnimatorTest, ExitTimeOnALoopingStateWaitsForThatPointOfTheLoop) {
    Animator* a = Make("TestCharacter");
    a->SetBool("Crouch", true);
    world->Step();
    ASSERT_EQ(State(a), "Crouching");
    world->RunFor(0.4f);  // 2 s long at speed 0.5: 4 s a loop, so t = 0.1
    EXPECT_NEAR(Time(a), 0.1f, 0.01f);
    // The condition holds from now on, but the transition also waits for the loop to reach 0.5.
    // From 0.1 that is 0.4 of a 4 s loop, or 1.6 s.
    a->SetBool("Crouch", false);
    float waited = 0;
    // The 10 s cap turns a transition that never fires into a failed check instead of an endless
    // loop.
    while (State(a) == "Crouching" && waited < 10) {
        world->Step();
        waited += Frame;
    }
    EXPECT_EQ(State(a), "Grounded");
    EXPECT_NEAR(waited, 1.6f, 2 * Frame) << "left at t = 0.5, not at once";
}

TEST_F(AnimatorTest, NormalisedTimeGrowsPastOneAndFollowsSpeeds) {
    Animator* a = Make("TestCharacter");
    world->RunFor(2.5f);
    EXPECT_NEAR(Time(a), 2.5f, 0.02f) << "a looping 1 s state";
    AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    // A state answers to its bare name and to the name with its layer in front.
    EXPECT_TRUE(info.IsName("Grounded"));
    EXPECT_TRUE(info.IsName("Base Layer.Grounded"));
    EXPECT_FALSE(info.IsName("Airborne"));
    EXPECT_FLOAT_EQ(info.length, 1.0f);
    EXPECT_TRUE(info.loop);

    // Without a time argument, Play on the state already running is no restart. The next call
    // passes time 0 and does restart it.
    a->Play("Grounded");
    EXPECT_NEAR(Time(a), 2.5f, 0.02f) << "playing the current state keeps its time";
    a->Play("Grounded", 0, 0);
    EXPECT_FLOAT_EQ(Time(a), 0.0f) << "an explicit time applies at once";
    // The animator's speed scales the clock: 0.5 s at speed 2 covers the whole 1 s state, so the
    // time goes from 0 to 1.
    a->speed = 2;
    world->RunFor(0.5f);
    EXPECT_NEAR(Time(a), 1.0f, 0.04f);

    // Starts a quarter of the way in. One second at state speed 0.5 plays 0.5 s of a 2 s state,
    // which adds 0.25 and gives 0.5.
    a->Play("Crouching", 0, 0.25f);
    EXPECT_EQ(State(a), "Crouching");
    EXPECT_FLOAT_EQ(Time(a), 0.25f);
    a->speed = 1;
    world->RunFor(1.0f);
    EXPECT_NEAR(Time(a), 0.5f, 0.01f) << "2 s at state speed 0.5";
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).speed, 0.5f);
}

TEST_F(AnimatorTest, BlendKeepsTheSourceCurrentUntilItEnds) {
    Animator* a = Make("TestCharacter");
    a->SetBool("OnGround", false);
    world->Step();
    a->SetBool("OnGround", true);
    world->Step();
    EXPECT_TRUE(a->IsInTransition(0));
    EXPECT_EQ(State(a), "Airborne");
    EXPECT_EQ(a->GetNextAnimatorStateInfo(0).name, "Grounded");
    // The two waits bracket the blend's length: it is still running one step and 0.2 s after it
    // began, and over 0.1 s later.
    world->RunFor(0.2f);
    EXPECT_TRUE(a->IsInTransition(0));
    world->RunFor(0.1f);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_EQ(State(a), "Grounded");
    // The step that started the blend counts too, so the real figure is 0.3 s plus about one
    // frame, hence the tolerance of two.
    EXPECT_NEAR(Time(a), 0.3f, 2 * Frame) << "the destination has run since the blend began";
    EXPECT_EQ(a->GetNextAnimatorStateInfo(0).name, "");

    // Cross-fades asked for in code begin inside the call, with no world step needed. The second
    // one also replaces the first while that is still blending.
    a->CrossFadeInFixedTime("Crouching", 0.5f, 0);
    EXPECT_TRUE(a->IsInTransition(0));
    a->CrossFade("Airborne", 0.0f, 0);
    EXPECT_FALSE(a->IsInTransition(0)) << "a zero-length cross-fade switches at once";
    EXPECT_EQ(State(a), "Airborne");
}

TEST_F(AnimatorTest, LayerWeightsStartAtTheGraphsDefaultsAndAreClamped) {
    LogCapture log;
    Animator* a = Make("TestCharacter");
    EXPECT_EQ(a->layerCount(), 3);
    EXPECT_EQ(a->GetLayerIndex("Aim"), 1);
    EXPECT_EQ(a->GetLayerName(2), "Hold");
    EXPECT_FLOAT_EQ(a->GetLayerWeight(0), 1.0f);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 0.0f);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(2), 0.5f);
    // Weights are held between 0 and 1: 3 becomes 1 and -1 becomes 0. Layer 0 ignores the setter.
    a->SetLayerWeight(1, 1);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 1.0f);
    a->SetLayerWeight(2, 3);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(2), 1.0f);
    a->SetLayerWeight(2, -1);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(2), 0.0f);
    a->SetLayerWeight(0, 0);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(0), 1.0f) << "the base layer always weighs 1";
    EXPECT_EQ(State(a, 1), "AimPose") << "each layer runs its own states";

    // A layer out of range is not an error: the write is dropped and the read gives 0. The two
    // calls leave one log line between them.
    a->SetLayerWeight(9, 1);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(9), 0.0f);
    EXPECT_EQ(a->GetLayerIndex("Legs"), -1);
    EXPECT_EQ(log.Count("has no layer 9"), 1) << "warned once";
    EXPECT_EQ(log.Count("has no layer 'Legs'"), 1);
}

TEST_F(AnimatorTest, DampedFloatFollowsACriticallyDampedCurveAtAnyFrameRate) {
    Animator* a = Make("TestCharacter");
    const float damp = 0.1f;
    for (float dt : {1.0f / 60.0f, 1.0f / 25.0f, 0.005f}) {
        SCOPED_TRACE(dt);
        // An undamped set must also clear the speed left by the previous pass, because the
        // expected curve starts from rest.
        a->SetFloat("Forward", 0);
        // Picks the step count that makes every rate cover 0.2 s: 12 steps at 60 Hz, 5 at 25 Hz
        // and 40 at 0.005 s. The results must then agree whatever the step size.
        int steps = static_cast<int>(std::lround(0.2f / dt));
        for (int i = 0; i < steps; ++i) a->SetFloat("Forward", 1, damp, dt);
        float t = static_cast<float>(steps) * dt;
        // The exact response of a critically damped spring starting at rest. With damp 0.1, w is
        // 20, so after 0.2 s w * t is 4 and the value is 1 - 5 * exp(-4), about 0.908.
        float w = 2.0f / damp;
        float expected = 1.0f - (1.0f + w * t) * std::exp(-w * t);
        EXPECT_NEAR(a->GetFloat("Forward"), expected, 1e-4f);
    }
    a->SetFloat("Forward", 0);
    // Six steps of a sixth make one damp time: w * t is 2, and 1 - 3 * exp(-2) is 0.594. The next
    // 18 steps bring it to four damp times, about 0.997.
    for (int i = 0; i < 6; ++i) a->SetFloat("Forward", 1, damp, damp / 6);
    EXPECT_NEAR(a->GetFloat("Forward"), 0.594f, 0.002f) << "about 60 % of the way after one damp time";
    for (int i = 0; i < 18; ++i) a->SetFloat("Forward", 1, damp, damp / 6);
    EXPECT_GT(a->GetFloat("Forward"), 0.99f);
    EXPECT_LE(a->GetFloat("Forward"), 1.0f) << "critically damped: no overshoot";
    // A damp time of 0 means no smoothing, so the target is taken over in this call.
    a->SetFloat("Forward", -1, 0, Frame);
    EXPECT_FLOAT_EQ(a->GetFloat("Forward"), -1.0f);
}

TEST_F(AnimatorTest, RootMotionMovesTheTransformFromRootSpeedAndParameters) {
    Animator* a = Make("TestCharacter");
    a->transform().SetEulerAngles(Vector3(0, 90, 0));  // facing +X
    a->SetFloat("Forward", 0.5f);
    world->Step();
    // The movement of one step alone: 4 m/s times 0.5 over a sixtieth of a second is about 0.033
    // m.
    EXPECT_NEAR(math::Length(a->deltaPosition), 4 * 0.5f * Frame, 1e-5f);
    // One step has already been taken, so this completes exactly one second of walking, 2 m in
    // all.
    world->RunFor(1.0f - Frame);
    Vector3 p = a->transform().position();
    EXPECT_NEAR(p.x, 2.0f, 0.02f) << "4 m/s scaled by Forward 0.5, along the object's forward";
    EXPECT_NEAR(p.z, 0.0f, 1e-3f);

    a->SetFloat("Forward", 0);
    a->SetFloat("Turn", 1);
    world->RunFor(1.0f);
    EXPECT_NEAR(a->transform().eulerAngles().y, 180.0f, 1.0f) << "turned 90 degrees in a second";

    a->SetFloat("Turn", 0);
    a->SetTrigger("Punch");
    // At 1.2 s the punch has played to its end but not reached its exit time, the window in which
    // a state is current yet adds no motion.
    world->RunFor(1.2f);
    ASSERT_EQ(State(a), "Punch");
    EXPECT_FLOAT_EQ(math::Length(a->deltaPosition), 0.0f) << "a finished non-looping state is still";
}

TEST_F(AnimatorTest, ComponentOverridingOnRootMotionOwnsTheRootMotion) {
    Animator* a = Make("TestCharacter");
    auto* catcher = a->gameObject().AddComponent<RootMotionCatcher>();
    a->SetFloat("Forward", 1);
    world->RunFor(0.5f);
    EXPECT_GT(catcher->calls, 25);
    EXPECT_NEAR(catcher->total.z, 2.0f, 0.05f);
    EXPECT_FLOAT_EQ(a->transform().position().z, 0.0f) << "the handler did not move it, so nothing did";

    catcher->SetEnabled(false);
    a->applyRootMotion = false;
    world->RunFor(0.5f);
    EXPECT_FLOAT_EQ(a->transform().position().z, 0.0f);
    a->applyRootMotion = true;
    world->RunFor(0.5f);
    EXPECT_NEAR(a->transform().position().z, 2.0f, 0.05f);
}

TEST_F(AnimatorTest, UnknownNamesWarnOnceAndChangeNothing) {
    LogCapture log;
    Animator* a = Make("TestCharacter");
    a->SetFloat("Fowrard", 1);
    a->SetFloat("Fowrard", 2);
    EXPECT_FLOAT_EQ(a->GetFloat("Fowrard"), 0.0f);
    EXPECT_EQ(log.Count("no parameter 'Fowrard'"), 1);
    // The name exists but has another type. The call is refused with its own message and the float
    // keeps its value.
    a->SetBool("Forward", true);
    EXPECT_EQ(log.Count("parameter 'Forward' is not a bool"), 1);
    EXPECT_FLOAT_EQ(a->GetFloat("Forward"), 0.0f);
    a->SetTrigger("OnGround");
    EXPECT_TRUE(a->GetBool("OnGround")) << "a bool is not set through SetTrigger";
    // Both calls fail and the current state keeps running. The first leaves the layer out and the
    // second gives 0, which count as separate warnings.
    a->Play("Flying");
    a->Play("Flying", 0, 0);
    EXPECT_EQ(State(a), "Grounded");
    EXPECT_EQ(log.Count("no state 'Flying'"), 2) << "once per layer argument";
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(7).name, "");
}

TEST_F(AnimatorTest, MissingGraphLeavesAnimatorsInertAndIsReportedOnce) {
    // Set up before the animators, because the missing graph is reported while they are being
    // created.
    LogCapture log;
    Animator* first = Make("NoSuchGraph", "A");
    Animator* second = Make("NoSuchGraph", "B");
    // Calls on an animator without a graph have no effect, so game code needs no check before
    // them.
    first->SetTrigger("Punch");
    first->Play("Grounded");
    world->RunFrames(3);
    EXPECT_EQ(State(first), "");
    EXPECT_EQ(second->layerCount(), 0);
    EXPECT_EQ(log.Count("Animator graph 'NoSuchGraph' not loaded"), 1);
    EXPECT_EQ(log.Count("animators/NoSuchGraph.json"), 1) << "the message names the file";
}

TEST_F(AnimatorTest, DisablingResetsToTheDefaultsUnlessKept) {
    Animator* a = Make("TestCharacter");
    a->SetBool("Crouch", true);
    a->SetLayerWeight(1, 1);
    world->Step();
    ASSERT_EQ(State(a), "Crouching");
    // No step lies between off and on, so the reset has to come from the switch itself and not
    // from a later update.
    a->gameObject().SetActive(false);
    a->gameObject().SetActive(true);
    EXPECT_EQ(State(a), "Grounded");
    EXPECT_FALSE(a->GetBool("Crouch"));
    EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 0.0f);

    a->keepAnimatorStateOnDisable = true;
    a->SetBool("Crouch", true);
    world->Step();
    a->gameObject().SetActive(false);
    // Frames that pass while the object is off must not lose or reset the kept state.
    world->RunFrames(5);
    a->gameObject().SetActive(true);
    EXPECT_EQ(State(a), "Crouching");
    EXPECT_TRUE(a->GetBool("Crouch"));
}

TEST_F(AnimatorTest, EventListsReachTheTriggerOperation) {
    Animator* a = Make("TestCharacter");
    const ComponentType* type = TypeRegistry::Global().Find("Animator");
    ASSERT_NE(type, nullptr);
    // Looks the operation up by name and argument kind, then calls it with a boxed value, so the
    // animator is reached without any direct call to its SetTrigger method.
    const OperationInfo* op = type->FindOperation("SetTrigger", ValueKind::String);
    ASSERT_NE(op, nullptr);
    op->call(*a, Value(std::string("Punch")));
    world->Step();
    EXPECT_EQ(State(a), "Punch");
}

}  // namespace
