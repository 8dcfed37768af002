#include <gtest/gtest.h>

#include <stdexcept>

#include "EngineTestTypes.h"
#include "platform/engine/Sequence.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace enginetest;

namespace {

class Runner : public Component {
public:
    std::vector<std::string> marks;
    bool flag = false;

    Sequence Timed(float seconds, std::string mark) {
        co_await GameSeconds(seconds);
        marks.push_back(mark);
    }
    Sequence Realtime(float seconds, std::string mark) {
        co_await RealSeconds(seconds);
        marks.push_back(mark);
    }
    Sequence UntilFlag() {
        co_await UntilTrue([this] { return flag; });
        marks.push_back("flag");
    }
    Sequence Parent() {
        marks.push_back("parent-begin");
        co_await Timed(0.5f, "child");
        marks.push_back("parent-end");
    }
    Sequence StopsItself() {
        marks.push_back("before");
        StopAllSequences();
        co_await NextFrame();
        marks.push_back("after");
    }
    Sequence EndOfFrame() {
        co_await FrameEnd();
        marks.push_back("eof");
    }
    void Ping() { marks.push_back("ping"); }
};

// Clears the flag when destroyed. Held as a local in a coroutine, it reveals when the frame and
// its locals are freed; the flag must outlive it.
struct Guarded {
    bool* alive;
    ~Guarded() { *alive = false; }
};

}  // namespace

class SequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& registry = TypeRegistry::Global();
        // The registry is shared by the whole process while SetUp runs for every test, so the type
        // is registered only the first time. The operation name is what lets Invoke find Ping.
        if (!registry.Find("SequenceRunner")) registry.Register<Runner>("SequenceRunner").Operation("Ping", &Runner::Ping);
        world = testing_support::MakeWorld();
        object = world->CreateGameObject("R");
        runner = object->AddComponent<Runner>();
    }
    std::unique_ptr<World> world;
    // Both pointers are borrowed from the world and are valid only until it destroys the object.
    GameObject* object = nullptr;
    Runner* runner = nullptr;
};

TEST_F(SequenceTest, ZeroSecondWaitResumesNextFrame) {
    runner->StartSequence("t", runner->Timed(0, "done"));
    // Even a wait of zero suspends, so nothing is marked until a frame has run.
    EXPECT_TRUE(runner->marks.empty());
    world->Step();
    EXPECT_EQ(runner->marks, std::vector<std::string>{"done"});
}

TEST_F(SequenceTest, PauseScaleHoldsGameTimeWaitsButNotRealTime) {
    // At this scale, three seconds of frames move game time by only 0.00003 seconds, so the
    // two-second game wait barely advances while the real-time wait ends.
    world->clock.timeScale = 0.00001f;
    runner->StartSequence("game", runner->Timed(2, "game"));
    runner->StartSequence("real", runner->Realtime(2, "real"));
    world->RunFrames(3 * 60);
    EXPECT_EQ(runner->marks, std::vector<std::string>{"real"});
    world->clock.timeScale = 1;
    // Two seconds at sixty frames a second make 120 frames; one more absorbs rounding in the
    // summed frame times.
    world->RunFrames(2 * 60 + 1);
    EXPECT_EQ(runner->marks, (std::vector<std::string>{"real", "game"}));
}

TEST_F(SequenceTest, GameTimeWaitEndsOnTime) {
    runner->StartSequence("t", runner->Timed(1.0f, "done"));
    // 0.95 and then 1.05 seconds enclose the deadline without depending on the exact frame.
    world->RunFor(0.95f);
    EXPECT_TRUE(runner->marks.empty());
    world->RunFor(0.1f);
    EXPECT_EQ(runner->marks.size(), 1u);
}

TEST_F(SequenceTest, StoppedByNameNeverResumes) {
    runner->StartSequence("a", runner->Timed(0.1f, "a"));
    runner->StartSequence("b", runner->Timed(0.1f, "b"));
    runner->StopSequence("a");
    EXPECT_FALSE(runner->IsSequenceRunning("a"));
    EXPECT_TRUE(runner->IsSequenceRunning("b"));
    world->RunFor(0.5f);
    EXPECT_EQ(runner->marks, std::vector<std::string>{"b"});
}

TEST_F(SequenceTest, HidingOrDestroyingTheObjectEndsItsSequencesAndFreesTheirState) {
    bool alive = true;
    auto holder = [](Runner* r, bool* flag) -> Sequence {
        Guarded guard{flag};
        co_await GameSeconds(10);
        r->marks.push_back("never");
    };
    runner->StartSequence("h", holder(runner, &alive));
    object->SetActive(false);
    EXPECT_FALSE(alive) << "hiding destroys the coroutine frame";
    object->SetActive(true);
    alive = true;
    runner->StartSequence("h", holder(runner, &alive));
    world->Destroy(object);
    world->Step();
    EXPECT_FALSE(alive);
    world->RunFor(11);
}

TEST_F(SequenceTest, AwaitingAChildRunsItThenContinues) {
    runner->StartSequence("p", runner->Parent());
    EXPECT_EQ(runner->marks, std::vector<std::string>{"parent-begin"});
    world->RunFor(0.6f);
    EXPECT_EQ(runner->marks, (std::vector<std::string>{"parent-begin", "child", "parent-end"}));
}

TEST_F(SequenceTest, AChildThatNeverWaitsLetsTheParentGoOnAtOnce) {
    auto instant = [](Runner* r) -> Sequence {
        r->marks.push_back("child");
        co_return;
    };
    // instant is captured and so lives in the lambda, not in the coroutine's frame. That holds up
    // here because the whole sequence finishes inside StartSequence.
    auto parent = [instant](Runner* r) -> Sequence {
        co_await instant(r);
        r->marks.push_back("parent");
    };
    runner->StartSequence("p", parent(runner));
    // No frame has run: a child that finishes without waiting does not make its parent wait
    // either.
    EXPECT_EQ(runner->marks, (std::vector<std::string>{"child", "parent"}));
}

TEST_F(SequenceTest, ConditionAndOtherSequenceWaits) {
    runner->StartSequence("u", runner->UntilFlag());
    SequenceHandle timed = runner->StartSequence("t", runner->Timed(0.2f, "timed"));
    auto waiter = [](Runner* r, SequenceHandle h) -> Sequence {
        co_await WaitForSequence(h);
        r->marks.push_back("after-timed");
    };
    runner->StartSequence("w", waiter(runner, timed));
    world->RunFor(0.5f);
    // The flag sequence is still waiting after half a second and so has left no mark.
    EXPECT_EQ(runner->marks, (std::vector<std::string>{"timed", "after-timed"}));
    runner->flag = true;
    world->Step();
    EXPECT_EQ(runner->marks.back(), "flag");
}

TEST_F(SequenceTest, ASequenceStoppingItselfEndsAtItsNextWait) {
    runner->StartSequence("s", runner->StopsItself());
    // Three frames give the sequence ample chance to resume if it were still scheduled.
    world->RunFrames(3);
    EXPECT_EQ(runner->marks, std::vector<std::string>{"before"});
    EXPECT_FALSE(runner->IsSequenceRunning("s"));
}

TEST_F(SequenceTest, EndOfFrameWaitResumesInTheSameFrame) {
    world->Step();
    runner->StartSequence("e", runner->EndOfFrame());
    // Started outside a frame: the next frame's end.
    world->Step();
    EXPECT_EQ(runner->marks, std::vector<std::string>{"eof"});
}

TEST_F(SequenceTest, DelayedCallsByNameWaitGameTimeAndCanBeCancelled) {
    runner->Invoke("Ping", 0.5f);
    EXPECT_TRUE(runner->IsInvoking("Ping"));
    world->RunFor(0.4f);
    EXPECT_TRUE(runner->marks.empty());
    // Now 0.6 seconds in total, past the 0.5 second delay that 0.4 had not reached.
    world->RunFor(0.2f);
    EXPECT_EQ(runner->marks, std::vector<std::string>{"ping"});
    runner->Invoke("Ping", 0.5f);
    runner->CancelInvoke("Ping");
    world->RunFor(1);
    EXPECT_EQ(runner->marks.size(), 1u);
    LogCapture log;
    runner->Invoke("NoSuchOperation", 0.1f);
    // No frame has run since the call, so the unknown name is reported when Invoke is called, not
    // when the delay ends.
    EXPECT_EQ(log.Count("NoSuchOperation"), 1);
}

TEST_F(SequenceTest, ADelayedCallThatThrowsIsDroppedAndTheFrameGoesOn) {
    LogCapture log;
    int repeats = 0, later = 0;
    world->Sequences().InvokeRepeating(runner, "Flaky", 0.1f, 0.1f, [&] {
        ++repeats;
        throw std::runtime_error("bad data");
    });
    world->Sequences().InvokeRealTime(nullptr, "Ads SDK", 0.1f, [] { throw 7; });
    world->Sequences().InvokeRealTime(nullptr, "After", 0.1f, [&] { ++later; });
    world->RunFor(1);
    EXPECT_EQ(repeats, 1) << "a repeating call that threw does not come again";
    EXPECT_EQ(later, 1) << "the calls due after it still run";
    EXPECT_TRUE(log.Contains("The delayed call 'Flaky' was dropped on an exception: bad data"));
    EXPECT_TRUE(log.Contains("The delayed call 'Ads SDK' was dropped on an exception: an unknown exception"));
    EXPECT_FALSE(runner->IsInvoking("Flaky"));
}

TEST_F(SequenceTest, SteadyWaitingDoesNotGrowTheScheduler) {
    runner->StartSequence("t", runner->Timed(100, "x"));
    world->RunFrames(100);
    // A hundred frames are far short of a hundred seconds, so the sequence is still waiting. It
    // must count once, not once for each frame waited.
    EXPECT_EQ(world->Sequences().RunningCount(), 1);
}
