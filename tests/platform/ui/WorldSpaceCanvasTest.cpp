#include <gtest/gtest.h>

#include <cmath>

#include "UITestScene.h"
#include "platform/graphics/Camera.h"
#include "platform/ui/UISystem.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace uitest;

namespace {

// A camera at the origin looking along +Z (60° vertical field of view) and a
// world canvas of 100 x 20 units at 0.01 m a unit, filled by one image.
struct WorldCanvasScene {
    std::unique_ptr<World> world = testing_support::MakeWorld();
    Camera* camera = nullptr;
    Canvas* bar = nullptr;

    WorldCanvasScene() {
        GameObject* eye = world->CreateGameObject("Main Camera");
        eye->tag = "MainCamera";
        camera = eye->AddComponent<Camera>();
        bar = MakeWorldCanvas("Bar", {0, 0, 10});
    }
    Canvas* MakeWorldCanvas(const std::string& name, Vector3 at) const {
        GameObject* o = world->CreateGameObject(name);
        o->transform().SetPosition(at);
        o->transform().SetLocalScale(Vector3(0.01f));
        auto* rt = o->AddComponent<RectTransform>();
        rt->sizeDelta = {100, 20};
        auto* canvas = o->AddComponent<Canvas>();
        canvas->renderMode = Canvas::RenderMode::WorldSpace;
        GameObject* fill = world->CreateGameObject(name + " Fill");
        fill->transform().SetParent(&o->transform(), false);
        fill->AddComponent<Image>();  // no rect transform: fills the canvas
        return canvas;
    }
    std::vector<UIDrawItem> Items() const { return world->System<UISystem>().CollectDrawItems(); }
};

// 1 m at 10 m is 1080 / (2 tan 30°) / 10 ≈ 93.5 pixels on a 1080-pixel-high
// screen: the bar stands centred, sized by its distance.
TEST(WorldSpaceCanvasTest, AWorldCanvasIsSeenThroughTheMainCamera) {
    WorldCanvasScene s;
    auto items = s.Items();
    ASSERT_EQ(items.size(), 1u);
    const float pixelsPerMetre = 540.0f / std::tan(30.0f * math::Deg2Rad) / 10.0f;
    EXPECT_NEAR(items[0].screenRect.width(), pixelsPerMetre * 1.0f, 0.5f);
    EXPECT_NEAR(items[0].screenRect.height(), pixelsPerMetre * 0.2f, 0.5f);
    EXPECT_NEAR(items[0].screenRect.center().x, 960, 0.5f);
    EXPECT_NEAR(items[0].screenRect.center().y, 540, 0.5f);
    EXPECT_NEAR(items[0].rotationDegrees, 0, 0.01f);
    EXPECT_LT(items[0].corners[1].y, items[0].corners[0].y) << "its top is up on the screen";
    EXPECT_GT(items[0].corners[3].x, items[0].corners[0].x) << "and its right is right, not mirrored";

    s.bar->transform().SetPosition({0, 0, 20});
    items = s.Items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NEAR(items[0].screenRect.width(), pixelsPerMetre * 0.5f, 0.5f) << "half as wide twice as far";
}

TEST(WorldSpaceCanvasTest, NothingIsDrawnBehindTheCameraOrWithoutOne) {
    WorldCanvasScene s;
    s.bar->transform().SetPosition({0, 0, -5});
    EXPECT_TRUE(s.Items().empty()) << "behind";
    s.bar->transform().SetPosition({0, 0, 10});
    s.camera->gameObject().SetActive(false);
    EXPECT_TRUE(s.Items().empty()) << "no camera";
}

// World canvases lie under the screen HUD whatever their order, far ones
// under near ones, and take no touches.
TEST(WorldSpaceCanvasTest, WorldCanvasesDrawFarToNearUnderTheOverlayAndTakeNoTouches) {
    WorldCanvasScene s;
    Canvas* hud = MakeCanvas(*s.world, "HUD", -5);
    MakeWidget(hud->gameObject(), "Button", {300, 0}, {50, 50});
    Canvas* nearer = s.MakeWorldCanvas("Near", {0, 0, 5});
    Canvas* farther = s.MakeWorldCanvas("Far", {0, 0, 30});
    auto roots = s.world->System<UISystem>().RootCanvases();
    ASSERT_EQ(roots.size(), 4u);
    EXPECT_EQ(roots[0], farther);
    EXPECT_EQ(roots[1], s.bar);
    EXPECT_EQ(roots[2], nearer);
    EXPECT_EQ(roots[3], hud);
    EXPECT_EQ(s.world->System<UISystem>().Raycast({960, 540}), nullptr) << "the bars are not buttons";
    EXPECT_NE(s.world->System<UISystem>().Raycast(FromCentre({300, 0})), nullptr) << "the HUD still is";
}

}  // namespace
