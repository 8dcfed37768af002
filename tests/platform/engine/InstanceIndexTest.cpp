#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class Base : public Component {};
class Derived : public Base {};
class Other : public Component {};

template <class T> std::vector<T*> Enabled(World& world) {
    std::vector<T*> out;
    for (T* t : world.EnabledInstances<T>()) out.push_back(t);
    return out;
}

class InstanceIndexTest : public ::testing::Test {
protected:
    std::unique_ptr<World> world = testing_support::MakeWorld();
};

}  // namespace

TEST_F(InstanceIndexTest, ListsFollowTypesAddedBeforeAndAfterTheFirstLookUp) {
    auto* early = world->CreateGameObject("A")->AddComponent<Derived>();
    world->CreateGameObject("B")->AddComponent<Other>();
    EXPECT_EQ(world->FindObjectsOfType<Base>(), (std::vector<Base*>{early})) << "derived types count, others do not";
    auto* late = world->CreateGameObject("C")->AddComponent<Base>();
    EXPECT_EQ(world->FindObjectsOfType<Base>(), (std::vector<Base*>{early, late}));
    EXPECT_EQ(Enabled<Base>(*world), (std::vector<Base*>{early, late}));
    EXPECT_EQ(world->FindObjectOfType<Derived>(), early);

    late->gameObject().SetActive(false);
    EXPECT_EQ(world->FindObjectsOfType<Base>(), (std::vector<Base*>{early}));
    EXPECT_EQ(world->FindObjectsOfType<Base>(true), (std::vector<Base*>{early, late}));
    EXPECT_EQ(Enabled<Base>(*world), (std::vector<Base*>{early}));
}

TEST_F(InstanceIndexTest, EnabledListFollowsEnableDisableAndDestroyInEnablingOrder) {
    std::vector<Base*> all;
    for (int i = 0; i < 3; ++i) all.push_back(world->CreateGameObject("O")->AddComponent<Base>());
    EXPECT_EQ(Enabled<Base>(*world), all);

    all[0]->SetEnabled(false);
    EXPECT_EQ(Enabled<Base>(*world), (std::vector<Base*>{all[1], all[2]}));
    EXPECT_EQ(world->FindObjectsOfType<Base>().size(), 3u) << "a disabled component on an active object is still found";
    all[0]->SetEnabled(true);
    EXPECT_EQ(Enabled<Base>(*world), (std::vector<Base*>{all[1], all[2], all[0]})) << "once, at its new place";

    world->Destroy(&all[1]->gameObject());
    EXPECT_EQ(Enabled<Base>(*world), (std::vector<Base*>{all[2], all[0]})) << "gone as soon as its destroy is asked";
    EXPECT_EQ(world->FindObjectsOfType<Base>(true).size(), 2u);
    world->Step();
    EXPECT_EQ(Enabled<Base>(*world), (std::vector<Base*>{all[2], all[0]}));
}

TEST_F(InstanceIndexTest, ManyTogglesAndDestroysKeepTheListsExact) {
    std::vector<Base*> all;
    for (int i = 0; i < 200; ++i) all.push_back(world->CreateGameObject("O")->AddComponent<Base>());
    (void)Enabled<Base>(*world);
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 200; i += 2) all[i]->SetEnabled(false);
        world->Step();
        for (int i = 0; i < 200; i += 2) all[i]->SetEnabled(true);
        world->Step();
    }
    for (int i = 100; i < 200; ++i) world->Destroy(&all[i]->gameObject());
    world->Step();
    std::vector<Base*> live = Enabled<Base>(*world);
    ASSERT_EQ(live.size(), 100u);
    std::vector<Base*> expected;
    for (int i = 1; i < 100; i += 2) expected.push_back(all[i]);  // never disabled: first
    for (int i = 0; i < 100; i += 2) expected.push_back(all[i]);  // re-enabled last
    EXPECT_EQ(live, expected);
    EXPECT_EQ(world->FindObjectsOfType<Base>(true).size(), 100u);
}

TEST_F(InstanceIndexTest, AnUnloadedWorldLeavesNothingBehind) {
    world->CreateGameObject("A")->AddComponent<Base>();
    EXPECT_FALSE(world->EnabledInstances<Base>().empty());
    world.reset();
    world = testing_support::MakeWorld();
    EXPECT_TRUE(world->EnabledInstances<Base>().empty()) << "a new world starts with its own lists";
}
