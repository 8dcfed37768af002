/*
 * Checks that scenes loaded beside the play scene appear once, leave when asked and come back
 * after a restart. Loads and unloads are requested through the two managers and looked at only
 * after the world has stepped, since the requests take effect with the frame.
 */
#include <gtest/gtest.h>

#include "core/SceneStateManager.h"
#include "core/TransitionManager.h"
#include "platform/engine/SceneManager.h"
#include "support/TestWorld.h"

using namespace game;
using engine::Ref;

class SceneStateManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = testing_support::MakeWorld();
        ASSERT_NE(world->Scenes().LoadSceneNow("PlayTest"), nullptr);
    }
    // Counts by name because IsLoaded cannot tell one copy from two. Each comparison adds 0 or 1.
    int CountLoaded(const std::string& name) {
        int n = 0;
        for (auto* s : world->Scenes().LoadedScenes()) n += s->name == name;
        return n;
    }
    std::unique_ptr<engine::World> world;
};

TEST_F(SceneStateManagerTest, KeepsTheEnvironmentLoadedOnceWhilePlaying) {
    SceneStateManager::Instance()->LoadScene("Bus Sim Env");  // asked again in the same frame
    world->Step();
    EXPECT_EQ(CountLoaded("Bus Sim Env"), 1);
    SceneStateManager::Instance()->LoadScene("Bus Sim Env");
    world->Step();
    EXPECT_EQ(CountLoaded("Bus Sim Env"), 1);
    EXPECT_EQ(world->Scenes().GetActiveScene()->name, "PlayTest");
}

TEST_F(SceneStateManagerTest, RestartReloadsThePlaySceneWithOrWithoutTheEnvironment) {
    world->Step();
    // Held as a Ref so that the old object's destruction can be seen after the restart.
    Ref<engine::GameObject> before(world->Find("SceneState"));
    SceneStateManager::Instance()->UnLoadScene("Bus Sim Env");
    world->Step();
    // Confirms the environment is really gone; otherwise the count of 1 after the restart would
    // prove nothing.
    ASSERT_FALSE(world->Scenes().IsLoaded("Bus Sim Env"));
    SceneStateManager::Instance()->Restart();
    world->RunFrames(2);
    EXPECT_FALSE(before) << "the play scene was rebuilt";
    EXPECT_TRUE(world->Scenes().IsLoaded("PlayTest"));
    EXPECT_EQ(CountLoaded("Bus Sim Env"), 1) << "the new manager loads it again";
    EXPECT_NE(SceneStateManager::Instance(), nullptr);
}

TEST_F(SceneStateManagerTest, TransitionAreasStreamInAndOut) {
    auto* areas = world->Find("Areas")->GetComponent<TransitionManager>();
    areas->LoadSceneOffroad();
    // The second request comes before the first has been carried out and must not add another
    // copy.
    areas->LoadSceneOffroad();
    world->Step();
    EXPECT_EQ(CountLoaded("Gamma"), 1);
    areas->UnLoadSceneOffroad();
    areas->UnLoadSceneCity();  // not loaded: nothing happens
    world->Step();
    EXPECT_FALSE(world->Scenes().IsLoaded("Gamma"));
    EXPECT_TRUE(world->Scenes().IsLoaded("PlayTest"));
}
