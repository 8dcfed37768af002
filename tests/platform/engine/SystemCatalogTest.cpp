#include <gtest/gtest.h>

#include <algorithm>

#include "platform/animation/AnimationSystem.h"
#include "platform/engine/SystemCatalog.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class LateTestSystem : public WorldSystem {
public:
    explicit LateTestSystem(World&) {}
};

}  // namespace

TEST(SystemCatalogTest, EveryListedSystemDoesItsWorkInTheStageItIsListedFor) {
    const auto& entries = SystemCatalog::Global().Entries();
    ASSERT_FALSE(entries.empty());
    for (const auto& e : entries) {
        const uint32_t declared = e.stage == SystemStage::Service ? 0u : 1u << static_cast<uint32_t>(e.stage);
        EXPECT_EQ(e.overrides, declared) << e.name << " overrides other stages than the one it is listed for";
    }
}

TEST(SystemCatalogTest, WorldsMakeEveryListedSystemUpFrontInOneOrderWhateverIsAskedFirst) {
    std::vector<std::type_index> first, second;
    {
        auto world = testing_support::MakeWorld();
        EXPECT_NE(world->FindSystem<NavigationSystem>(), nullptr) << "made with the world, not on first use";
        world->System<AnimationSystem>();
        world->System<LateTestSystem>();
        first = world->SystemOrder();
    }
    {
        auto world = testing_support::MakeWorld();
        world->System<LateTestSystem>();
        world->System<PhysicsWorld>();
        second = world->SystemOrder();
    }
    EXPECT_EQ(first, second);
    ASSERT_EQ(first.size(), SystemCatalog::Global().Entries().size() + 1);
    EXPECT_EQ(first.back(), std::type_index(typeid(LateTestSystem))) << "an unlisted system runs after the listed ones";
    auto at = [&](std::type_index t) { return std::find(first.begin(), first.end(), t) - first.begin(); };
    EXPECT_LT(at(typeid(NavigationSystem)), at(typeid(AnimationSystem))) << "agents move before root motion";
}
