/*
 * Mixes a known sine tone into a buffer without an audio device and measures the result. The
 * fixture registers a 2 s tone and a mixer whose SFX group sits under Master; tests start sources,
 * change volumes, pitch or position, and ask for a stretch of output. Loudness is checked by the
 * highest sample and frequency by counting sign changes. Mixing moves the sources' play positions
 * on, so successive calls hear successive parts of the clip.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

constexpr int Rate = 48000;  // a device rate other than the clips' own

// Made at the clips' own rate, so mixing at the device rate has to resample it.
std::vector<float> Sine(float frequency, float amplitude, float seconds) {
    std::vector<float> s(static_cast<size_t>(seconds * AudioClip::SampleRate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude * std::sin(2 * math::Pi * frequency * static_cast<float>(i) / AudioClip::SampleRate);
    return s;
}

// Stereo output with left and right samples alternating: channel 0 is left and 1 is right, which
// is why the loops move by 2.
struct Mix {
    std::vector<float> buffer;
    float Peak(int channel) const {
        float peak = 0;
        for (size_t i = static_cast<size_t>(channel); i < buffer.size(); i += 2) peak = std::max(peak, std::fabs(buffer[i]));
        return peak;
    }
    // A sine changes sign twice per cycle, so 441 Hz over 0.1 s gives about 88. The loop starts at
    // the second frame because it compares each sample with the one before.
    int Crossings(int channel) const {
        int n = 0;
        for (size_t i = static_cast<size_t>(channel) + 2; i < buffer.size(); i += 2)
            if ((buffer[i - 2] < 0) != (buffer[i] < 0)) ++n;
        return n;
    }
};

class AudioMixTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = testing_support::MakeWorld();
        audio().Clips().Add(std::make_shared<AudioClip>("Tone", Sine(441, 0.8f, 2)));
        AudioMixer& mixer = audio().AddMixer("Main");
        // The parent has to exist first, since its index is what links SFX to it.
        int master = mixer.AddGroup("Master");
        int sfx = mixer.AddGroup("SFX", master);
        mixer.ExposeVolume("MasterVol", master);
        mixer.ExposeVolume("SFXVol", sfx);
    }
    AudioSystem& audio() { return world->System<AudioSystem>(); }
    AudioMixer& mixer() { return *audio().FindMixer("Main"); }
    AudioSource* Source(const char* group = "") {
        auto* s = world->CreateGameObject("Speaker")->AddComponent<AudioSource>();
        s->clip = "Tone";
        s->outputAudioMixerGroup = group;
        return s;
    }
    Mix MixFor(float seconds) {
        Mix m;
        // The buffer holds two floats per frame, but MixInto counts frames: 0.1 s is 4800 frames
        // and 9600 floats.
        m.buffer.resize(2 * static_cast<size_t>(seconds * Rate));
        audio().MixInto(m.buffer.data(), static_cast<int>(m.buffer.size() / 2), Rate);
        return m;
    }
    std::unique_ptr<World> world;
};

TEST_F(AudioMixTest, DecibelsMapToLinearGain) {
    const float inf = std::numeric_limits<float>::infinity();
    // Gain is 10 to the power of dB / 20, so -20 gives 0.1. The pair at 35 shows the upper limit:
    // it gets the same gain of 10 as 20 dB.
    const std::pair<float, float> cases[] = {
        {0, 1}, {-6.0206f, 0.5f}, {-20, 0.1f}, {20, 10}, {35, 10}, {-80, 0}, {-inf, 0},
    };
    for (auto [db, linear] : cases) {
        SCOPED_TRACE(db);
        EXPECT_NEAR(AudioMixer::DecibelsToLinear(db), linear, 1e-4f);
    }
    EXPECT_NEAR(AudioMixer::LinearToDecibels(0.5f), -6.0206f, 1e-3f) << "the settings slider at half";
    EXPECT_EQ(AudioMixer::LinearToDecibels(0), -inf);
}

TEST_F(AudioMixTest, ExposedParametersSetGroupVolumesThatMultiplyDownTheTree) {
    LogCapture log;
    float db = 1;
    EXPECT_TRUE(mixer().GetFloat("SFXVol", db));
    EXPECT_FLOAT_EQ(db, 0.0f);
    EXPECT_TRUE(mixer().SetFloat("SFXVol", AudioMixer::LinearToDecibels(0.5f)));
    EXPECT_TRUE(mixer().SetFloat("MasterVol", -20));
    // A group's gain includes its parents': 0.5 for SFX times 0.1 for Master (-20 dB) is 0.05.
    EXPECT_NEAR(mixer().GroupGain(mixer().FindGroup("SFX")), 0.05f, 1e-4f);
    EXPECT_NEAR(mixer().GroupGain(mixer().FindGroup("Master")), 0.1f, 1e-4f);
    // Minus infinity is a legal value meaning silence, and it silences the child group as well.
    // NaN, tried further down, is refused.
    EXPECT_TRUE(mixer().SetFloat("MasterVol", -std::numeric_limits<float>::infinity()));
    EXPECT_TRUE(mixer().GetFloat("MasterVol", db));
    EXPECT_EQ(db, -std::numeric_limits<float>::infinity()) << "kept as written";
    EXPECT_FLOAT_EQ(mixer().GroupGain(mixer().FindGroup("SFX")), 0.0f);

    EXPECT_FALSE(mixer().SetFloat("MusicVol", 0));
    EXPECT_FALSE(mixer().SetFloat("SFXVol", std::nanf("")));
    EXPECT_TRUE(mixer().GetFloat("SFXVol", db));
    EXPECT_NEAR(db, -6.0206f, 1e-3f) << "a refused value changes nothing";
    EXPECT_EQ(log.Count("no exposed parameter 'MusicVol'"), 1);
    // Clearing takes Master back to 0 dB, a gain of 1, which leaves SFX with its own 0.5.
    EXPECT_TRUE(mixer().ClearFloat("MasterVol"));
    EXPECT_NEAR(mixer().GroupGain(mixer().FindGroup("SFX")), 0.5f, 1e-4f);
}

TEST_F(AudioMixTest, ToneMixedAtAKnownVolumeHasTheExpectedPeak) {
    AudioSource* source = Source("SFX");
    source->volume = 0.5f;
    mixer().SetFloat("SFXVol", AudioMixer::LinearToDecibels(0.5f));
    source->Play();
    Mix m = MixFor(0.1f);
    EXPECT_NEAR(m.Peak(0), 0.8f * 0.5f * 0.5f, 0.005f);
    EXPECT_NEAR(m.Peak(1), 0.2f, 0.005f);
    EXPECT_NEAR(m.Crossings(0), 2 * 441 / 10, 2) << "441 Hz stays 441 Hz at the device's rate";

    // Stopped first, or its tone would add to the next source's and spoil the peak. The new source
    // plays at full volume, so 0.8 times the group's 0.5 gives 0.4.
    source->Stop();
    Source("Main/SFX")->Play();
    EXPECT_NEAR(MixFor(0.1f).Peak(0), 0.4f, 0.005f) << "mixer/group names the same group";
}

TEST_F(AudioMixTest, PitchResamplesMuteSilencesMasterScales) {
    AudioSource* source = Source();
    source->pitch = 2;
    source->Play();
    Mix m = MixFor(0.1f);
    // Double pitch plays the clip twice as fast: 441 Hz becomes 882 Hz, about 176 sign changes in
    // 0.1 s, at the same loudness.
    EXPECT_NEAR(m.Crossings(0), 2 * 882 / 10, 2);
    EXPECT_NEAR(m.Peak(0), 0.8f, 0.005f);

    source->mute = true;
    // The world is stepped after a source's fields change and before the next mix, so the change
    // can reach the playing sound.
    world->Step();
    EXPECT_FLOAT_EQ(MixFor(0.05f).Peak(0), 0.0f);
    source->mute = false;
    audio().SetMasterVolume(0.25f);
    world->Step();
    // The master volume scales the finished level: 0.8 times 0.25 is 0.2.
    EXPECT_NEAR(MixFor(0.05f).Peak(0), 0.2f, 0.005f);
}

TEST_F(AudioMixTest, SpatialSourcesFadeWithDistanceAndPanToTheirSide) {
    // The listener is left at its starting place and heading, so a source on positive X is on its
    // right.
    world->CreateGameObject("Ears")->AddComponent<AudioListener>();
    AudioSource* source = Source();
    source->spatialBlend = 1;
    source->minDistance = 1;
    source->transform().SetPosition(Vector3(4, 0, 0));  // to the right, 4 m away
    source->Play();
    Mix m = MixFor(0.05f);
    // Beyond minDistance the level falls as minDistance / distance: at 4 m with a minimum of 1 m,
    // a quarter of 0.8 remains, all of it on the right.
    EXPECT_NEAR(m.Peak(1), 0.8f / 4, 0.005f);
    EXPECT_LT(m.Peak(0), 0.01f) << "nothing on the far side";
}

TEST_F(AudioMixTest, MixIsSilentWhenNothingPlaysAndTracksSeeks) {
    // Filled with a value other than 0, so a mixer that added to the buffer or left it alone when
    // nothing plays would be noticed.
    std::vector<float> buffer(200, 7.0f);
    audio().MixInto(buffer.data(), 100, Rate);
    EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](float v) { return v == 0.0f; })) << "overwritten";
    AudioSource* source = Source();
    source->Play();
    // Seeks to 0.05 s before the end of the 2 s clip. The first mix uses up exactly that rest, and
    // the second finds nothing left to play.
    source->SetTime(1.95f);
    EXPECT_GT(MixFor(0.05f).Peak(0), 0.5f);
    EXPECT_FLOAT_EQ(MixFor(0.05f).Peak(0), 0.0f) << "past the end of a non-looping clip";
}

}  // namespace
