#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Screen.h"
#include "platform/input/TouchInput.h"
#include "platform/packages/minimap/HudNavigation.h"
#include "platform/packages/minimap/HudNavigationElement.h"
#include "platform/packages/minimap/MapFraming.h"
#include "platform/packages/minimap/MapIcon.h"
#include "platform/packages/minimap/MiniMap.h"
#include "platform/packages/minimap/NearestNavigationTarget.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

RectTransform* Stretched(GameObject& parent, const char* name) {
    GameObject* o = parent.world().CreateGameObject(name);
    o->transform().SetParent(&parent.transform(), false);
    auto* rect = o->AddComponent<RectTransform>();
    rect->anchorMin = Vector2(0);
    rect->anchorMax = Vector2(1);
    rect->sizeDelta = Vector2(0);
    return rect;
}

// The play scene's map in small: a 300-unit corner map on a 1920 x 1080
// canvas, the rig and its leaning camera, a full-screen panel, a player.
struct MapFixture {
    std::unique_ptr<World> world = testing_support::MakeWorld();
    GameObject* player = world->CreateGameObject("Player");
    Camera* camera = nullptr;
    MiniMap* map = nullptr;
    GameObject* panel = nullptr;
    std::vector<bool> modes;

    MapFixture() {
        GameObject* rig = world->CreateGameObject("Map Rig");
        GameObject* cam = world->CreateGameObject("Map Camera");
        cam->transform().SetParent(&rig->transform(), false);
        cam->transform().SetLocalEulerAngles(Vector3(-25, 0, 0));
        camera = cam->AddComponent<Camera>();
        camera->fieldOfView = 45;
        camera->targetTexture = "minimap";

        GameObject* canvas = world->CreateGameObject("HUD");
        canvas->AddComponent<Canvas>();
        GameObject* small = world->CreateGameObject("Minimap");
        small->transform().SetParent(&canvas->transform(), false);
        auto* rect = small->AddComponent<RectTransform>();
        rect->sizeDelta = Vector2(300, 300);
        small->AddComponent<RawImage>()->texture = "minimap";
        map = small->AddComponent<MiniMap>();
        panel = world->CreateGameObject("Big Map");
        panel->transform().SetParent(&canvas->transform(), false);
        Stretched(*panel, "Full")->gameObject().AddComponent<RawImage>();
        panel->SetActive(false);

        map->target = &player->transform();
        map->mapCamera = camera;
        map->iconLayer = Stretched(*small, "Icons");
        map->fullIconLayer = Stretched(*panel, "Icons");
        map->fullScreenPanel = panel;
        map->onModeChanged.AddListener([this](bool full) { modes.push_back(full); });
    }

    MapIcon* Icon(const char* name, Vector3 at, bool clamp = false) {
        GameObject* o = world->CreateGameObject(name);
        o->transform().SetPosition(at);
        auto* icon = o->AddComponent<MapIcon>();
        icon->clampToEdge = clamp;
        return icon;
    }
};

// Where an icon's widget sits on its map (0..1), as its anchors say.
Vector2 OnMap(const MapIcon& icon) { return icon.widget.Get()->GetComponent<RectTransform>()->anchorMin; }

TEST(MapFramingTest, PointsLandWhereTheMapShowsThemAndObjectivesStayOnTheEdge) {
    auto world = testing_support::MakeWorld();
    GameObject* o = world->CreateGameObject("North-up map");
    o->transform().SetPosition(Vector3(0, 100, 0));
    o->transform().SetEulerAngles(Vector3(90, 0, 0));
    auto* camera = o->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 100;
    camera->targetTexture = "map";
    struct Case {
        const char* what;
        Vector3 world;
        bool clamp;
        bool inside, clamped;
        Vector2 point;
    } cases[] = {
        {"centre", {0, 0, 0}, false, true, false, {0.5f, 0.5f}},
        {"east", {50, 0, 0}, false, true, false, {0.75f, 0.5f}},
        {"north", {0, 0, 50}, false, true, false, {0.5f, 0.75f}},
        {"in the margin", {0, 0, 95}, false, false, false, {0.5f, 0.975f}},
        {"far east, clamped", {400, 0, 0}, true, false, true, {0.9f, 0.5f}},
        {"far south-west, clamped along its line", {-400, 0, -200}, true, false, true, {0.1f, 0.3f}},
        {"inside, clamped or not", {-20, 0, 10}, true, true, false, {0.4f, 0.55f}},
    };
    for (const Case& c : cases) {
        MapPlacement p = MapFraming::Place(*camera, c.world, 0.1f, c.clamp);
        EXPECT_EQ(p.inside, c.inside) << c.what;
        EXPECT_EQ(p.clamped, c.clamped) << c.what;
        EXPECT_NEAR(p.point.x, c.point.x, 1e-4f) << c.what;
        EXPECT_NEAR(p.point.y, c.point.y, 1e-4f) << c.what;
    }
    EXPECT_NEAR(MapFraming::Heading(*camera, Vector3(0), Vector3(0, 0, 1)), 0, 1e-3f) << "north points up";
    EXPECT_NEAR(MapFraming::Heading(*camera, Vector3(0), Vector3(1, 0, 0)), -90, 1e-3f) << "east turns clockwise";
    EXPECT_NEAR(MapFraming::Heading(*camera, Vector3(0), Vector3(-1, -5, -1)), 135, 1e-3f) << "on the ground plane";
}

TEST(MiniMapTest, TheSmallViewKeepsThePlayerInTheMiddleAheadUpAndIconsInRange) {
    MapFixture f;
    f.player->transform().SetPosition(Vector3(30, 0, 40));
    f.player->transform().SetEulerAngles(Vector3(0, 90, 0));  // facing east
    MapIcon* me = f.Icon("Player Icon", Vector3(0));
    me->target = &f.player->transform();
    me->rotateWithTarget = true;
    me->onTop = true;
    MapIcon* ahead = f.Icon("Cash ahead", Vector3(50, 0, 40));
    MapIcon* far = f.Icon("Cash far off", Vector3(30, 0, 400));
    MapIcon* site = f.Icon("Bank", Vector3(30, 0, 400), true);
    f.world->Step();

    EXPECT_EQ(f.camera->targetWidth, f.camera->targetHeight) << "a square texture for the square map";
    Vector3 centre = f.camera->WorldToViewportPoint(Vector3(30, 0, 40));
    EXPECT_NEAR(centre.x, 0.5f, 1e-3f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-3f) << "the leaning camera looks at the player";
    EXPECT_NEAR(f.camera->transform().position().y, 110, 1e-3f);
    EXPECT_NEAR(OnMap(*me).x, 0.5f, 1e-3f);
    EXPECT_NEAR(OnMap(*me).y, 0.5f, 1e-3f);
    EXPECT_NEAR(me->transform().position().x, 30, 1e-4f) << "the icon object is kept on its target";
    EXPECT_NEAR(std::remainder(me->widget.Get()->transform().localEulerAngles().z, 360.0f), 0, 0.01f)
        << "his arrow points up the map";
    EXPECT_NEAR(OnMap(*ahead).x, 0.5f, 1e-3f);
    EXPECT_GT(OnMap(*ahead).y, 0.6f) << "what lies ahead of him is up the map";
    EXPECT_FALSE(far->widget.Get() && far->widget.Get()->activeSelf()) << "a pickup out of range is not shown";
    const auto& drawn = f.map->iconLayer.Get()->transform().Children();
    EXPECT_EQ(drawn.back(), &me->widget.Get()->transform()) << "the player's icon is drawn over the ones made after it";
    ASSERT_TRUE(site->widget.Get() && site->widget.Get()->activeSelf());
    EXPECT_NEAR(OnMap(*site).x, f.map->iconInset, 1e-3f) << "north is to his left: on the map's left edge";

    ahead->SetOpacity(0);
    f.world->Step();
    EXPECT_FALSE(ahead->widget.Get()->activeSelf()) << "a faded icon is not drawn";
    Ref<GameObject> siteWidget = site->widget;
    f.world->Destroy(&site->gameObject());
    f.world->Step();
    EXPECT_EQ(siteWidget.Get(), nullptr) << "an icon's widget goes with it";
}

TEST(MiniMapTest, FullScreenIsNorthUpOverItsOwnPanelAndGoesBackToTheSmallView) {
    MapFixture f;
    f.player->transform().SetEulerAngles(Vector3(0, 90, 0));
    MapIcon* pickup = f.Icon("Cash", Vector3(10, 0, 0));
    f.world->Step();
    ASSERT_TRUE(pickup->widget.Get());
    EXPECT_EQ(pickup->widget.Get()->transform().parent(), &f.map->iconLayer.Get()->transform());

    f.map->SetFullScreen(true);
    EXPECT_TRUE(f.panel->activeSelf());
    EXPECT_EQ(f.modes, std::vector<bool>{true});
    EXPECT_EQ(pickup->widget.Get()->transform().parent(), &f.map->fullIconLayer.Get()->transform());
    EXPECT_EQ(f.camera->targetHeight, 540);
    EXPECT_EQ(f.camera->targetWidth, 960) << "the texture takes the full screen's shape";
    Vector3 up = f.camera->transform().parent()->up();
    EXPECT_NEAR(up.z, 1, 1e-4f) << "the rig turned north-up although the player faces east";
    const Vector3 parked = f.camera->transform().position();
    f.player->transform().SetPosition(Vector3(80, 0, 0));
    f.world->Step();
    EXPECT_EQ(f.camera->transform().position(), parked) << "the full map's view stays where it was put";

    f.map->SetFullScreen(true);
    EXPECT_EQ(f.modes.size(), 1u) << "no switch, no event";
    f.map->SetFullScreen(false);
    EXPECT_FALSE(f.panel->activeSelf());
    EXPECT_EQ(f.modes, (std::vector<bool>{true, false}));
    EXPECT_EQ(f.camera->targetWidth, 256);
    f.world->Step();
    Vector3 centre = f.camera->WorldToViewportPoint(Vector3(80, 0, 0));
    EXPECT_NEAR(centre.x, 0.5f, 1e-3f) << "following the player again";
    EXPECT_NEAR(centre.y, 0.5f, 1e-3f);
}

TEST(MiniMapTest, ATapOnTheSmallMapOpensItAndTheMapButtonTogglesIt) {
    MapFixture f;
    int taps = 0;
    f.map->onMapTapped.AddListener([&] { ++taps; });
    f.world->Step();
    ASSERT_TRUE(f.world->System<UISystem>().Click(f.map->gameObject()));
    EXPECT_TRUE(f.map->fullScreen);
    EXPECT_EQ(taps, 1);
    f.world->System<TouchInput>().Script().PressButton("Map");
    f.world->Step();
    EXPECT_FALSE(f.map->fullScreen);
    f.world->Step();
    f.world->System<TouchInput>().Script().PressButton("Map");
    f.world->Step();
    EXPECT_TRUE(f.map->fullScreen);

    // Full screen the map takes the keyboard and gamepad from gameplay.
    TouchInput& input = f.world->System<TouchInput>();
    input.Script().HoldButton("Jump");
    f.world->Step();
    EXPECT_FALSE(input.GetButton("Jump"));
    input.Script().ReleaseButton("Jump");
    f.map->SetFullScreen(false);
    f.world->Step();
    input.Script().HoldButton("Jump");
    f.world->Step();
    EXPECT_TRUE(input.GetButton("Jump")) << "closed, they are the player's again";
}

TEST(MiniMapTest, AnIconFindsItsTargetInASceneLoadedLaterAndTheNearestObjectiveIsMarked) {
    MapFixture f;
    MapIcon* bank = f.Icon("Bank Icon", Vector3(0));
    bank->targetPath = "City/Sites/Bank";
    bank->clampToEdge = true;
    MapIcon* atm = f.Icon("ATM Icon", Vector3(60, 0, 0));
    auto* bankNav = bank->gameObject().AddComponent<HudNavigationElement>();
    auto* atmNav = atm->gameObject().AddComponent<HudNavigationElement>();
    auto* picker = f.world->CreateGameObject("Sites")->AddComponent<NearestNavigationTarget>();
    picker->player = &f.player->transform();
    picker->elements = {bankNav, atmNav};
    f.world->Step();
    EXPECT_EQ(picker->Current(), atmNav) << "the bank is not found yet, though its icon sits at the player";
    EXPECT_FALSE(bank->widget.Get() && bank->widget.Get()->activeSelf()) << "nothing drawn for it yet";

    GameObject* city = f.world->CreateGameObject("City");
    GameObject* sites = f.world->CreateGameObject("Sites");
    sites->transform().SetParent(&city->transform(), false);
    GameObject* site = f.world->CreateGameObject("Bank");
    site->transform().SetParent(&sites->transform(), false);
    site->transform().SetPosition(Vector3(-20, 0, 5));
    f.world->RunFor(1.2f);
    EXPECT_EQ(bank->target.Get(), &site->transform());
    EXPECT_NEAR(bank->transform().position().x, -20, 1e-4f);
    EXPECT_EQ(picker->Current(), bankNav) << "now the nearer one";
    EXPECT_FALSE(atmNav->IsEnabled());

    f.player->transform().SetPosition(Vector3(55, 0, 0));
    f.world->RunFor(0.6f);
    EXPECT_EQ(picker->Current(), atmNav) << "the player walked over to the ATM";
}

}  // namespace

namespace {

TEST(HudNavigationTest, AnObjectiveOnScreenIsMarkedOverItAndOffScreenAnArrowAtTheEdgePointsToIt) {
    auto world = testing_support::MakeWorld();
    Screen::SetWindowSize(1920, 1080);
    GameObject* o = world->CreateGameObject("Player Cam");
    auto* camera = o->AddComponent<Camera>();  // at the origin looking north
    const Vector2 canvas(1920, 1080);
    struct Case {
        const char* what;
        Vector3 world;
        bool onScreen;
        Vector2 position;  // canvas units, origin bottom-left
        float arrowAngle;
    } cases[] = {
        {"straight ahead", {0, 0, 50}, true, {960, 540}, 0},
        {"far right", {500, 0, 10}, false, {1860, 540}, 90},
        {"above, kept below the banner", {0, 500, 10}, false, {960, 1080 - 260}, 0},
        {"behind and left: the arrow points left", {-10, 0, -50}, false, {60, 540}, -90},
        {"below", {0, -500, 10}, false, {960, 60}, 180},
    };
    for (const Case& c : cases) {
        HudNavigation::Placement p = HudNavigation::Place(*camera, c.world, canvas, 60, 260);
        EXPECT_EQ(p.onScreen, c.onScreen) << c.what;
        EXPECT_NEAR(p.position.x, c.position.x, 1) << c.what;
        EXPECT_NEAR(p.position.y, c.position.y, 1) << c.what;
        if (!c.onScreen) {
            EXPECT_NEAR(std::remainder(p.arrowAngle - c.arrowAngle, 360.0f), 0, 1) << c.what;
        }
    }
}

}  // namespace
