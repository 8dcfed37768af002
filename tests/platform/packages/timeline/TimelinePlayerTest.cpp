#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/packages/timeline/TimelinePlayer.h"
#include "platform/packages/timeline/TimelineSystem.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Switches the player off before its first frame, as a cut-scene manager does.
class HoldsDirector : public Component {
public:
    void OnEnable() override { GetComponent<TimelinePlayer>()->playOnAwake = false; }
};

class TimelinePlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = testing_support::MakeWorld();
        world->System<TimelineSystem>().AddAsset("Intro", 2.0);
    }
    TimelinePlayer* Make(bool playOnAwake = false) {
        GameObject* object = world->CreateGameObject("Cutscene");
        object->SetActive(false);
        auto* d = object->AddComponent<TimelinePlayer>();
        d->timelineAsset = "Intro";
        d->playOnAwake = playOnAwake;
        d->stopped.AddListener([this] { ++stops; });
        object->SetActive(true);
        return d;
    }
    std::unique_ptr<World> world;
    int stops = 0;
};

TEST_F(TimelinePlayerTest, PlaysInGameTimeAndStopsAtTheEnd) {
    TimelinePlayer* d = Make();
    d->Play();
    EXPECT_EQ(d->state(), TimelinePlayState::Playing);
    EXPECT_DOUBLE_EQ(d->duration(), 2.0);
    world->RunFor(1.0f);
    EXPECT_NEAR(d->time(), 1.0, 0.02);
    world->clock.timeScale = 0.5f;
    world->RunFor(0.5f);
    EXPECT_NEAR(d->time(), 1.5, 0.02) << "game time";
    world->clock.timeScale = 1;
    world->RunFor(0.45f);
    EXPECT_EQ(d->state(), TimelinePlayState::Playing);
    world->RunFor(0.1f);
    EXPECT_EQ(d->state(), TimelinePlayState::Paused);
    EXPECT_DOUBLE_EQ(d->time(), 0.0);
    EXPECT_EQ(stops, 1);
    world->RunFor(1);
    EXPECT_EQ(stops, 1) << "raised once";
}

TEST_F(TimelinePlayerTest, WrapModesDecideWhatTheEndDoes) {
    TimelinePlayer* d = Make();
    d->endMode = TimelineEndMode::Loop;
    d->Play();
    world->RunFor(2.5f);
    EXPECT_EQ(d->state(), TimelinePlayState::Playing);
    EXPECT_NEAR(d->time(), 0.5, 0.02);
    d->endMode = TimelineEndMode::Hold;
    world->RunFor(2.0f);
    EXPECT_EQ(d->state(), TimelinePlayState::Playing) << "holding the last frame";
    EXPECT_DOUBLE_EQ(d->time(), 2.0);
    EXPECT_EQ(stops, 0);
}

TEST_F(TimelinePlayerTest, PauseResumeStopAndSkip) {
    TimelinePlayer* d = Make();
    d->Play();
    world->RunFor(0.5f);
    d->Pause();
    EXPECT_EQ(d->state(), TimelinePlayState::Paused);
    world->RunFor(1.0f);
    EXPECT_NEAR(d->time(), 0.5, 0.02);
    d->Resume();
    world->RunFor(0.5f);
    EXPECT_NEAR(d->time(), 1.0, 0.02);
    d->SetTime(-1);  // how a cut-scene is skipped
    d->Stop();
    EXPECT_EQ(d->state(), TimelinePlayState::Paused);
    EXPECT_EQ(stops, 1);
    d->Stop();
    EXPECT_EQ(stops, 1) << "stopping a stopped player raises nothing";

    d->SetTime(1.5);
    d->Play();
    world->RunFor(0.6f);
    EXPECT_EQ(stops, 2) << "played on from the time that was set";
}

TEST_F(TimelinePlayerTest, PlayOnAwakeStartsOnTheFirstFrameUnlessSwitchedOff) {
    TimelinePlayer* automatic = Make(true);
    EXPECT_EQ(automatic->state(), TimelinePlayState::Paused);
    world->Step();
    EXPECT_EQ(automatic->state(), TimelinePlayState::Playing);

    GameObject* object = world->CreateGameObject("Held");
    object->SetActive(false);
    auto* held = object->AddComponent<TimelinePlayer>();
    held->timelineAsset = "Intro";
    object->AddComponent<HoldsDirector>();
    object->SetActive(true);
    world->RunFrames(3);
    EXPECT_EQ(held->state(), TimelinePlayState::Paused);

    automatic->gameObject().SetActive(false);
    EXPECT_EQ(stops, 1) << "hiding stops it";
    automatic->gameObject().SetActive(true);
    EXPECT_EQ(automatic->state(), TimelinePlayState::Playing) << "shown again, it plays again";
}

TEST_F(TimelinePlayerTest, MissingAssetIsReportedAndNothingPlays) {
    LogCapture log;
    TimelinePlayer* d = Make();
    d->Play("NoSuchCutscene");
    EXPECT_EQ(d->state(), TimelinePlayState::Paused);
    EXPECT_EQ(log.Count("Timeline asset 'NoSuchCutscene' not loaded"), 1);
    EXPECT_EQ(log.Count("timelines/NoSuchCutscene.json"), 1);
    d->Play("Intro");
    EXPECT_EQ(d->state(), TimelinePlayState::Playing);
    d->Play("../scenes/Alpha");
    EXPECT_EQ(log.Count("is not a timeline asset name"), 1);
}

TEST_F(TimelinePlayerTest, AssetDurationComesFromItsFile) {
    TimelinePlayer* d = Make();
    d->Play("TestCutscene");
    EXPECT_DOUBLE_EQ(d->duration(), 1.5);
    world->RunFor(1.6f);
    EXPECT_EQ(d->state(), TimelinePlayState::Paused);
    EXPECT_EQ(stops, 1);
}

}  // namespace
