/*
 * Pins down when component hooks run, how hiding a parent affects its children, when destroyed
 * objects vanish and what lookups find. Tests build objects in a new world, step it, and compare
 * Recorder's journal and update count with the expected values. The journal holds plain strings,
 * so hooks can still be checked after the component is gone.
 */
#include <gtest/gtest.h>

#include "EngineTestTypes.h"
#include "platform/engine/Transform.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace enginetest;

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        // The journal is shared across tests, and entries left by an earlier one would break the
        // exact comparisons.
        Journal().clear();
        world = testing_support::MakeWorld();
    }
    std::unique_ptr<World> world;
};

TEST_F(LifecycleTest, HooksRunInOrderAndUpdateWaitsForStart) {
    GameObject* o = world->CreateGameObject("A");
    auto* r = o->AddComponent<Recorder>();
    // Awake and OnEnable have already run inside AddComponent, before any step; the first step
    // then brings Start and the first Update.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    EXPECT_EQ(r->updates, 0);
    world->Step();
    EXPECT_EQ(Journal().back(), "r.Start");
    EXPECT_EQ(r->updates, 1);
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenShown) {
    GameObject* o = world->CreateGameObject("A");
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>();
    // No hook runs while the object is hidden, not even Awake. Showing it later runs the full
    // sequence.
    world->RunFrames(3);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(r->updates, 0);
    o->SetActive(true);
    world->Step();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButNeverEnablesOrUpdates) {
    GameObject* o = world->CreateGameObject("A");
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>();
    // Disabled while still hidden, so no hook has run yet. Showing the object then wakes the
    // component but gives it no OnEnable, Start or Update.
    r->SetEnabled(false);
    o->SetActive(true);
    world->RunFrames(2);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Awake"}));
    EXPECT_EQ(r->updates, 0);
}

TEST_F(LifecycleTest, HidingParentDisablesChildrenAndShowingReenables) {
    GameObject* parent = world->CreateGameObject("P");
    GameObject* child = world->CreateGameObject("C");
    child->transform().SetParent(&parent->transform());
    auto* r = child->AddComponent<Recorder>();
    world->Step();
    Journal().clear();
    // Hiding the parent leaves the child's own flag set, and the child becomes active again when
    // the parent is shown.
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    int before = r->updates;
    world->RunFrames(2);
    EXPECT_EQ(r->updates, before);
    parent->SetActive(true);
    world->Step();
    // Awake and Start are absent because re-enabling does not repeat them.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));
    EXPECT_EQ(r->updates, before + 1);
}

TEST_F(LifecycleTest, DestroyHappensAtEndOfFrameAndRefsReadEmpty) {
    GameObject* o = world->CreateGameObject("A");
    GameObject* child = world->CreateGameObject("Child");
    child->transform().SetParent(&o->transform());
    auto* r = o->AddComponent<Recorder>();
    // The raw pointers must not be used once the objects are gone; a Ref can still be tested and
    // then reads as empty.
    Ref<GameObject> ref(o);
    Ref<Recorder> compRef(r);
    Ref<GameObject> childRef(child);
    world->Step();
    // Destroy takes effect in two stages: Find skips the object at once, but it stays alive until
    // the next step ends, when its component and child go with it.
    world->Destroy(o);
    EXPECT_TRUE(ref);  // still there until the frame ends
    EXPECT_EQ(world->Find("A"), nullptr) << "a destroying object is not found";
    world->Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(compRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "r.OnDestroy"), 1);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsGameTime) {
    GameObject* o = world->CreateGameObject("A");
    Ref<GameObject> ref(o);
    world->Destroy(o, 1.0f);
    // 0.9 s is short of the 1 s delay, and another 0.2 s passes it.
    world->RunFor(0.9f);
    EXPECT_TRUE(ref);
    world->RunFor(0.2f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, PerFrameListsHoldOnlyComponentsWithThoseHooks) {
    GameObject* o = world->CreateGameObject("A");
    o->AddComponent<Idle>();
    auto* r = o->AddComponent<Recorder>();
    world->RunFrames(5);
    EXPECT_EQ(r->updates, 5);
    EXPECT_EQ(HooksOf<Idle>(), 0u);
    // Recorder overrides other hooks too, but Update is the one that shows in this mask.
    EXPECT_EQ(HooksOf<Recorder>(), static_cast<uint32_t>(HookUpdate));
}

TEST_F(LifecycleTest, LookupsFindByTypeTagNameAndPath) {
    GameObject* root = world->CreateGameObject("Root");
    GameObject* arm = world->CreateGameObject("Arm");
    GameObject* hand = world->CreateGameObject("Hand");
    arm->transform().SetParent(&root->transform());
    hand->transform().SetParent(&arm->transform());
    hand->tag = "Player";
    auto* r = hand->AddComponent<Recorder>();
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), r);
    EXPECT_EQ(hand->GetComponentInParent<Recorder>(), r);
    EXPECT_EQ(world->FindWithTag("Player"), hand);
    // A path searched from the world starts with the root's name; one searched from a transform
    // starts below that transform.
    EXPECT_EQ(world->Find("Root/Arm/Hand"), hand);
    EXPECT_EQ(root->transform().Find("Arm/Hand"), &hand->transform());
    EXPECT_EQ(&hand->transform().root(), &root->transform());
    EXPECT_EQ(world->FindObjectOfType<Recorder>(), r);
    // Hiding the middle object makes Hand inactive as well, so lookups skip it unless they are
    // passed true.
    arm->SetActive(false);
    EXPECT_EQ(world->FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(world->FindObjectOfType<Recorder>(true), r);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r);
}
