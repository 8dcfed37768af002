/*
 * Checks when scene changes take effect and what survives them. Load, unload and reload requests
 * are carried out as frames run, so the tests call Step before looking at the result, while
 * LoadSceneNow acts at once and serves as setup. Two small components claim a singleton slot when
 * they wake, one of them persistently, to show who holds the slot after duplicates, destruction,
 * scene loads and the end of a world.
 */
#include <gtest/gtest.h>

#include "EngineTestTypes.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Singleton.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace enginetest;

namespace {
class Keeper : public Component {
public:
    static Keeper* Instance() { return Singleton<Keeper>::Instance(); }
    // The first claimant keeps the slot and lives on through scene loads; a later one is
    // destroyed.
    void Awake() override { Singleton<Keeper>::ClaimPersistent(*this); }
};
class Holder : public Component {
public:
    static Holder* Instance() { return Singleton<Holder>::Instance(); }
    // A plain claim: a later component does not take over an occupied slot, and the slot empties
    // when its holder is destroyed.
    void Awake() override { Singleton<Holder>::Claim(*this); }
};
}  // namespace

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        world = testing_support::MakeWorld();
    }
    SceneManager& scenes() { return world->Scenes(); }
    std::unique_ptr<World> world;
};

TEST_F(SceneManagerTest, SingleReplacesAdditiveAddsUnloadRemoves) {
    scenes().LoadSceneNow("Alpha");
    scenes().LoadScene("Beta", LoadSceneMode::Additive);
    EXPECT_FALSE(scenes().IsLoaded("Beta")) << "takes effect at the end of the frame";
    world->Step();
    EXPECT_TRUE(scenes().IsLoaded("Alpha"));
    EXPECT_TRUE(scenes().IsLoaded("Beta"));
    // Loading additively leaves the active scene as it was.
    EXPECT_EQ(scenes().GetActiveScene()->name, "Alpha");
    auto op = scenes().UnloadSceneAsync("Beta");
    world->Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(scenes().IsLoaded("Beta"));
    EXPECT_EQ(world->Find("BetaRoot"), nullptr);
    // Index 1 is Beta. Without a mode the load replaces what is there, so Alpha goes away.
    scenes().LoadScene(1);
    world->Step();
    EXPECT_FALSE(scenes().IsLoaded("Alpha"));
    EXPECT_EQ(scenes().GetActiveScene()->name, "Beta");
}

TEST_F(SceneManagerTest, AsyncLoadHoldsAtNinetyPercentUntilActivationAllowed) {
    scenes().LoadSceneNow("Beta");
    auto op = scenes().LoadSceneAsync("Alpha");
    // Set before any frame runs, or the load could activate before the test gets to hold it back.
    op->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(op->progress, 0.0f);
    world->RunFrames(30);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_TRUE(scenes().IsLoaded("Beta"));
    op->allowSceneActivation = true;
    world->Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_TRUE(scenes().IsLoaded("Alpha"));
    EXPECT_FALSE(scenes().IsLoaded("Beta"));
}

TEST_F(SceneManagerTest, ReloadByBuildIndexGivesFreshObjects) {
    scenes().LoadSceneNow("Alpha");
    // A Ref turns false once its object is destroyed, whereas a raw pointer would be left dangling
    // with no way to tell.
    Ref<GameObject> hub(world->Find("Hub"));
    world->Find("Hub")->GetComponent<Recorder>()->counter = 99;
    scenes().ReloadActiveScene();
    world->Step();
    EXPECT_FALSE(hub);
    EXPECT_EQ(world->Find("Hub")->GetComponent<Recorder>()->counter, 1);
}

TEST_F(SceneManagerTest, BrokenOrUnknownSceneLeavesRunningScenesAlone) {
    scenes().LoadSceneNow("Alpha");
    LogCapture log;
    scenes().LoadScene("DoesNotExist");
    scenes().LoadScene(17);
    EXPECT_EQ(scenes().LoadSceneNow("../build"), nullptr);
    // The log is read only after this frame, so it does not matter whether a failure is reported
    // on request or when the load is due.
    world->Step();
    EXPECT_TRUE(scenes().IsLoaded("Alpha"));
    EXPECT_GE(log.Count("no scene named"), 1);
    EXPECT_GE(log.Count("build index 17"), 1);
}

TEST_F(SceneManagerTest, SingletonRuleFirstKeepsSlotLaterTakesItOnlyAfterDestroy) {
    GameObject* a = world->CreateGameObject("A");
    Holder* first = a->AddComponent<Holder>();
    Holder* second = world->CreateGameObject("B")->AddComponent<Holder>();
    EXPECT_EQ(Holder::Instance(), first);
    world->Destroy(a);
    world->Step();
    // The slot stays empty although second still exists: claims are made only in Awake, and second
    // has already had its turn.
    EXPECT_EQ(Holder::Instance(), nullptr);
    Holder* third = world->CreateGameObject("C")->AddComponent<Holder>();
    EXPECT_EQ(Holder::Instance(), third);
    (void)second;
}

TEST_F(SceneManagerTest, PersistentSingletonSurvivesLoadsAndDuplicatesDestroyThemselves) {
    scenes().LoadSceneNow("Alpha");
    Keeper* keeper = world->CreateGameObject("Keeper")->AddComponent<Keeper>();
    for (int i = 0; i < 5; ++i) {
        world->CreateGameObject("Dup")->AddComponent<Keeper>();
        // Even rounds load Beta and odd rounds Alpha, so each load replaces the other scene.
        scenes().LoadScene(i % 2 ? "Alpha" : "Beta");
        world->Step();
    }
    EXPECT_EQ(Keeper::Instance(), keeper);
    EXPECT_EQ(world->FindObjectsOfType<Keeper>().size(), 1u);
}

TEST_F(SceneManagerTest, NothingLeaksIntoTheNextWorld) {
    world->CreateGameObject("A")->AddComponent<Holder>();
    ASSERT_NE(Holder::Instance(), nullptr);
    // The old world must be gone before the new one is made; assigning directly would build the
    // second while the first still held the slot.
    world.reset();
    world = testing_support::MakeWorld();
    EXPECT_EQ(Holder::Instance(), nullptr);
}
