/*
 * Drives audio sources through a small test world and checks how long they sound, where their
 * playback time stands and how many voices are in use. The fixture builds a new world with two
 * clips for each test; a test then starts a source, steps the world frame by frame and reads back
 * the source and the audio system. Clip lengths of 1 s and 0.25 s keep the expected frame counts
 * easy to work out.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Seconds that PlayingFor adds per step. Duration checks allow about one frame of error, because a
// source can only be seen to stop between steps.
constexpr float Frame = 1.0f / 60.0f;

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = testing_support::MakeWorld();
        audio().Clips().Add(std::make_shared<AudioClip>("OneSecond", 1.0f));
        audio().Clips().Add(std::make_shared<AudioClip>("Short", 0.25f));
    }
    AudioSystem& audio() { return world->System<AudioSystem>(); }
    // The clip is set after AddComponent, so the source is enabled while it has none and stays
    // silent until a test plays it.
    AudioSource* MakeSource(const char* clip = "OneSecond") {
        auto* source = world->CreateGameObject("Speaker")->AddComponent<AudioSource>();
        source->clip = clip;
        return source;
    }
    // Frames until the source falls silent, in seconds of real time.
    float PlayingFor(AudioSource* source, float limit = 10) {
        float seconds = 0;
        // The limit ends the loop for a source that does not stop; 10 s is about 600 steps.
        while (source->isPlaying() && seconds < limit) {
            world->Step();
            seconds += Frame;
        }
        return seconds;
    }
    std::unique_ptr<World> world;
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthDividedByPitch) {
    // Expected lengths are 1 s, 0.5 s, 2 s and 1 s: the sign of the pitch does not change the
    // duration.
    for (float pitch : {1.0f, 2.0f, 0.5f, -1.0f}) {
        SCOPED_TRACE(pitch);
        AudioSource* source = MakeSource();
        source->pitch = pitch;
        source->Play();
        EXPECT_TRUE(source->isPlaying());
        EXPECT_NEAR(PlayingFor(source), 1.0f / std::fabs(pitch), 1.5f * Frame);
        world->Destroy(&source->gameObject());
    }
}

TEST_F(AudioSourceTest, SoundRunsInRealTimeWhileTheGameIsPaused) {
    AudioSource* source = MakeSource();
    // About 60 frames at this scale move game time by roughly 0.00001 s, while the clip still
    // takes 1 s of frames.
    world->clock.timeScale = 0.00001f;
    source->Play();
    EXPECT_NEAR(PlayingFor(source), 1.0f, 1.5f * Frame);
    EXPECT_LT(world->clock.time, 0.01f);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndStopEndsEverything) {
    AudioSource* source = MakeSource();
    source->PlayOneShot("Short");
    source->PlayOneShot("Short", 0.5f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(audio().voiceCount(), 2) << "one-shots overlap";
    EXPECT_FLOAT_EQ(source->time(), 0.0f) << "one-shots leave the clip's time alone";
    // Both one-shots began in the same frame, so they end together after 0.25 s, not after 0.5 s.
    EXPECT_NEAR(PlayingFor(source), 0.25f, 1.5f * Frame);

    source->Play();
    world->RunFrames(30);
    source->PlayOneShot("Short");
    EXPECT_NEAR(source->time(), 0.5f, Frame);
    // The clip and a new one-shot are both sounding here, so a count of 0 afterwards means Stop
    // cut both.
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio().voiceCount(), 0);
}

TEST_F(AudioSourceTest, LoopingClipWrapsUntilLoopingIsSwitchedOff) {
    AudioSource* source = MakeSource("Short");
    source->loop = true;
    source->Play();
    world->RunFrames(40);  // 0.67 s: more than two loops
    EXPECT_TRUE(source->isPlaying());
    EXPECT_LT(source->time(), 0.25f);
    // After 40 frames the clip is about 0.17 s into its third pass, leaving roughly 0.08 s to
    // play.
    source->loop = false;
    EXPECT_LE(PlayingFor(source), 0.25f + Frame) << "ends at the end of the current loop";
}

TEST_F(AudioSourceTest, MuteKeepsTimePauseHoldsIt) {
    AudioSource* source = MakeSource();
    source->Play();
    source->mute = true;
    world->RunFrames(30);
    EXPECT_TRUE(source->isPlaying()) << "muted, still playing";
    EXPECT_NEAR(source->time(), 0.5f, Frame);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // Two seconds is longer than the clip, so a pause that let time run would show here.
    world->RunFrames(120);
    EXPECT_NEAR(source->time(), 0.5f, Frame);
    source->UnPause();
    EXPECT_NEAR(PlayingFor(source), 0.5f, 1.5f * Frame);

    source->SetTime(0.75f);
    source->Play();
    EXPECT_FLOAT_EQ(source->time(), 0.75f) << "a time set before Play is where it starts";
    source->SetTime(5);
    EXPECT_FLOAT_EQ(source->time(), 1.0f) << "seeks are clamped to the clip";
}

TEST_F(AudioSourceTest, EnablingPlaysOnAwakeAndHidingStops) {
    GameObject* object = world->CreateGameObject("Radio");
    // Hidden first, so the clip is in place before the source is first enabled.
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    source->clip = "OneSecond";
    object->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio().voiceCount(), 0);
    LogCapture log;
    source->PlayOneShot("Short");
    source->Play();
    EXPECT_EQ(audio().voiceCount(), 0) << "a hidden source plays nothing";
    EXPECT_EQ(log.Count("cannot play a disabled audio source"), 1);
    source->playOnAwake = false;
    object->SetActive(true);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, UnknownClipWarnsOnceAndPlaysNothing) {
    LogCapture log;
    AudioSource* source = MakeSource("Nope");
    source->Play();
    source->PlayOneShot("Nope");
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(log.Count("no clip named 'Nope'"), 1);
    source->clip = "";
    source->Play();
    EXPECT_EQ(log.Lines().size(), 1u) << "no clip set is not an error";
}

TEST_F(AudioSourceTest, ClipAtPointLeavesWithItsSound) {
    AudioSource::PlayClipAtPoint("Short", Vector3(3, 0, 4), 0.7f);
    GameObject* temporary = world->Find("One shot audio");
    ASSERT_NE(temporary, nullptr);
    EXPECT_FLOAT_EQ(temporary->transform().position().x, 3.0f);
    // 10 frames are 0.17 s, inside the 0.25 s clip; 20 frames are 0.33 s, past its end.
    world->RunFrames(10);
    EXPECT_NE(world->Find("One shot audio"), nullptr);
    world->RunFrames(10);
    EXPECT_EQ(world->Find("One shot audio"), nullptr);
    AudioSource::PlayClipAtPoint("Missing", Vector3(0), 1);
    EXPECT_EQ(world->Find("One shot audio"), nullptr);
}

TEST_F(AudioSourceTest, DestroyedSourceFallsSilent) {
    AudioSource* source = MakeSource();
    // Looping keeps the clip from running out, so the silence must come from the destruction.
    source->loop = true;
    source->Play();
    world->Destroy(&source->gameObject());
    world->Step();
    world->Step();
    EXPECT_EQ(audio().voiceCount(), 0);
}

}  // namespace
