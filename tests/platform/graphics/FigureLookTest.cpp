#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/FigureLook.h"
#include "platform/graphics/MeshRenderer.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

struct Figure {
    std::unique_ptr<World> world = testing_support::MakeWorld(testing_support::GameContentDir());
    GameObject* root = world->InstantiateTemplate("HumanFigure");
    FigureLook& look() { return *root->GetComponent<FigureLook>(); }
    MeshRenderer& part(const char* path) {
        Transform* t = root->transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return *t->gameObject().GetComponent<MeshRenderer>();
    }
};

constexpr const char* Head = "Pelvis/Spine/Chest/Neck/Head/";
constexpr const char* Chest = "Pelvis/Spine/Chest/ChestShape";

}  // namespace

TEST(FigureLookTest, ALookColoursItsSlotsShowsItsFeaturesAndSetsTheHeight) {
    Figure f;
    ASSERT_NE(f.root, nullptr);
    struct Case {
        const char* look;
        const char* shown;
        const char* hidden;
    };
    const Case cases[] = {{"Police Officer", "CapShape", "HairLongShape"},
                          {"Woman Casual", "HairLongShape", "CapShape"},
                          {"Gang Red", "BandanaShape", "BeardShape"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look);
        ASSERT_TRUE(f.look().ApplyLookNamed(c.look));
        const FigureLookSet& set = *f.look().Current();
        EXPECT_EQ(f.part(Chest).color.r, set.shirt.r);
        EXPECT_EQ(f.part(Chest).color.b, set.shirt.b);
        EXPECT_EQ(f.part((std::string(Head) + "HeadShape").c_str()).color.g, set.skin.g);
        EXPECT_TRUE(f.part((std::string(Head) + c.shown).c_str()).IsEnabled());
        EXPECT_FALSE(f.part((std::string(Head) + c.hidden).c_str()).IsEnabled());
        EXPECT_NEAR(f.root->transform().localScale().y * FigureLook::ModelHeight, set.height, 1e-4f);
    }
}

TEST(FigureLookTest, BuildWidensTheTorsoButNotItsLength) {
    Figure f;
    ASSERT_TRUE(f.look().ApplyLookNamed("Man Casual"));  // build 1
    Vector3 average = f.root->transform().Find(Chest)->localScale();
    ASSERT_TRUE(f.look().ApplyLookNamed("Gang Purple"));  // build 1.15
    Vector3 broad = f.root->transform().Find(Chest)->localScale();
    EXPECT_NEAR(broad.x / average.x, 1.15f, 1e-4f);
    EXPECT_NEAR(broad.z / average.z, 1.15f, 1e-4f);
    EXPECT_FLOAT_EQ(broad.y, average.y);
    ASSERT_TRUE(f.look().ApplyLookNamed("Man Casual"));
    EXPECT_FLOAT_EQ(f.root->transform().Find(Chest)->localScale().x, average.x) << "no growth over switches";
}

TEST(FigureLookTest, AnUnknownLookIsReportedAndChangesNothing) {
    Figure f;
    ASSERT_TRUE(f.look().ApplyLook(13));
    Color before = f.part(Chest).color;
    LogCapture log;
    EXPECT_FALSE(f.look().ApplyLook(-1));
    EXPECT_FALSE(f.look().ApplyLook(f.look().lookCount()));
    EXPECT_FALSE(f.look().ApplyLookNamed("Nobody"));
    EXPECT_EQ(log.Count("is not one of its"), 2);
    EXPECT_EQ(log.Count("no look named 'Nobody'"), 1);
    EXPECT_EQ(f.look().look, 13);
    EXPECT_EQ(f.part(Chest).color, before);
}
