/*
 * Covers the start of the game: consent, the loading screen, the saved volume settings and the
 * resolution scaler. Each test builds a fresh world with a mixer, then mostly loads a small flow
 * scene and steps it while watching panels, the bar and the profile. The profile has to be
 * prepared before the scene loads, because the scene's startup decides from it whether to ask for
 * consent.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/AudioSettings.h"
#include "core/LoadSceneManager.h"
#include "core/Preloader.h"
#include "core/ResolutionScaler.h"
#include "core/Utils.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/SceneManager.h"
#include "platform/graphics/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace game;

class SceneFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = testing_support::MakeWorld();
        // The mixer is in place before any scene is loaded. The exposed names are the ones under
        // which the volumes are looked up later.
        AudioMixer& mixer = world->System<AudioSystem>().AddMixer("Main");
        int master = mixer.AddGroup("Master");
        mixer.ExposeVolume("MusicVol", mixer.AddGroup("Music", master));
        mixer.ExposeVolume("SFXVol", mixer.AddGroup("SFX", master));
    }
    // Searches all objects of the world, so it also finds the panels that are inactive. It gives
    // the first match, or null when the name is missing, and the tests use the result unchecked.
    GameObject* Find(const char* name) {
        for (GameObject* o : world->AllObjects())
            if (o->name == name) return o;
        return nullptr;
    }
    std::unique_ptr<World> world;
};

TEST_F(SceneFlowTest, FirstLaunchAsksForConsentAndAcceptingStartsTheLoad) {
    world->Scenes().LoadSceneNow("FlowTest");
    world->RunFrames(3);
    EXPECT_TRUE(Find("Consent")->activeSelf());
    EXPECT_FALSE(Find("Loading")->activeSelf());
    Find("Preloader")->GetComponent<Preloader>()->PrivacyPolicyAccepted();
    EXPECT_TRUE(Utils::PrivacyPolicy());
    EXPECT_FALSE(Find("Consent")->activeSelf());
    EXPECT_TRUE(Find("Loading")->activeSelf());
}

TEST_F(SceneFlowTest, SecondLaunchSkipsConsentAndShowsLoadingNextFrame) {
    Utils::PrivacyPolicy(true);
    world->Scenes().LoadSceneNow("FlowTest");
    world->Step();  // Start runs; the load is asked for the frame after
    EXPECT_FALSE(Find("Loading")->activeSelf());
    world->Step();
    EXPECT_TRUE(Find("Loading")->activeSelf());
    EXPECT_FALSE(Find("Consent")->activeSelf());
}

TEST_F(SceneFlowTest, LoadingBarFillsOnlyByEasingAndNeverShowsOverAHundred) {
    Utils::PrivacyPolicy(true);
    world->Scenes().LoadSceneNow("FlowTest");
    auto* loader = Find("Loading")->GetComponent<LoadSceneManager>();
    // The bar and label belong to the scene being replaced. As Refs they turn false when it goes,
    // which the checks inside the loop rely on.
    Ref<Image> bar(Find("Bar")->GetComponent<Image>());
    Ref<Text> label(Find("Label")->GetComponent<Text>());
    float seconds = 0;
    int highest = 0;
    // Ends when the flow scene is gone. The 30 s limit turns a load that never finishes into a
    // failed expectation instead of an endless loop.
    while (world->Scenes().IsLoaded("FlowTest") && seconds < 30) {
        world->Step();
        seconds += world->clock.unscaledDeltaTime;
        // An empty label is skipped because std::stoi throws on text without a number.
        if (label && !label->text.empty()) highest = std::max(highest, std::stoi(label->text));
        if (bar && loader->asyncLoad) {
            EXPECT_LE(bar->fillAmount(), 1.0f);
            if (bar->fillAmount() < 1.0f) {
                EXPECT_FALSE(loader->asyncLoad->isDone) << "held until the bar is full";
                // While activation is held back the load may report at most 0.9; the rest comes
                // only after the bar is full.
                EXPECT_LE(loader->asyncLoad->progress, 0.9f);
            }
        }
    }
    EXPECT_TRUE(world->Scenes().IsLoaded("Gamma"));
    EXPECT_EQ(highest, 100);
    EXPECT_GT(seconds, 3.0f) << "the screen lasts several seconds even for an instant load";
}

TEST_F(SceneFlowTest, VolumesStartAtOneArePersistedAndAppliedInDecibels) {
    world->Scenes().LoadSceneNow("FlowTest");
    GameObject* settings = Find("Settings");
    settings->SetActive(true);
    auto* music = Find("Music")->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(music->value(), 1.0f) << "fresh install";
    music->SetValue(0.5f);
    settings->GetComponent<AudioSettings>()->SetMusic();
    EXPECT_FLOAT_EQ(world->prefs.GetFloat("MusicPrefs"), 0.5f);
    float db = 0;
    ASSERT_TRUE(world->System<AudioSystem>().FindMixer("Main")->GetFloat("MusicVol", db));
    // Half volume is 20 x log10(0.5) = -6.0206 dB. Zero has no finite value in decibels and gives
    // minus infinity.
    EXPECT_NEAR(db, -6.0206f, 1e-3f);
    EXPECT_TRUE(std::isinf(AudioSettings::ToDecibels(0)) && AudioSettings::ToDecibels(0) < 0);
    // Switching the panel off and on makes it load its sliders again, which shows that the stored
    // value is used.
    settings->SetActive(false);
    settings->SetActive(true);
    EXPECT_FLOAT_EQ(music->value(), 0.5f) << "read back from the profile";
}

TEST_F(SceneFlowTest, ResolutionScalerRendersAtThreeQuartersOnceAndSurvivesLoads) {
    Screen::SetWindowSize(1920, 1080);
    GameObject* first = world->CreateGameObject("Scaler");
    first->AddComponent<ResolutionScaler>();
    // Three quarters of the window: 1920 x 0.75 = 1440 and 1080 x 0.75 = 810.
    EXPECT_EQ(Screen::width(), 1440);
    EXPECT_EQ(Screen::height(), 810);
    EXPECT_EQ(Screen::targetFrameRate(), 60);
    // A size that differs from both the window and the scaled result, so a second scaling would
    // show.
    Screen::SetResolution(1000, 500);
    world->CreateGameObject("Scaler 2")->AddComponent<ResolutionScaler>();
    EXPECT_EQ(Screen::width(), 1000) << "a second scaler leaves the resolution alone";
    Ref<GameObject> kept(first);
    world->Scenes().LoadScene("Gamma");
    world->Step();
    EXPECT_TRUE(kept);
}
