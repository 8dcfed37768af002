#include <gtest/gtest.h>

#include "hud/MiniMapPickablesSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/graphics/Camera.h"
#include "platform/packages/minimap/MapIcon.h"
#include "platform/packages/minimap/MiniMap.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

struct Fixture {
    std::unique_ptr<World> world = testing_support::MakeWorld();
    game::MiniMapPickablesSettings* settings = nullptr;
    Camera* camera = nullptr;
    CanvasGroup* attached = nullptr;
    CanvasGroup* touch = nullptr;
    CanvasGroup* player = nullptr;
    GameObject* returnBtn = world->CreateGameObject("Return");
    GameObject* brief = world->CreateGameObject("Mission Brief");
    int fullEvents = 0, smallEvents = 0;

    CanvasGroup* Group(const char* name) {
        GameObject* o = world->CreateGameObject(name);
        return o->AddComponent<CanvasGroup>();
    }

    Fixture() {
        GameObject* rig = world->CreateGameObject("Map Rig");
        rig->transform().SetEulerAngles(Vector3(90, 0, 0));  // looking down
        GameObject* cam = world->CreateGameObject("Map Camera");
        cam->transform().SetParent(&rig->transform(), false);
        cam->transform().SetLocalEulerAngles(Vector3(-25, 0, 0));
        camera = cam->AddComponent<Camera>();
        camera->targetTexture = "minimap";
        attached = Group("Minimap");
        touch = Group("Touch Controls");
        player = Group("Player HUD");
        returnBtn->SetActive(false);
        settings = world->CreateGameObject("Map Settings")->AddComponent<game::MiniMapPickablesSettings>();
        settings->minimapCamera = camera;
        settings->attachedUI = attached;
        settings->touchCanvas = touch;
        settings->playerCanvas = player;
        settings->returnBtn = returnBtn;
        settings->missionBriefPanel = brief;
        settings->OnMapFullScreen.AddListener([this] { ++fullEvents; });
        settings->OnMapSmallScreen.AddListener([this] { ++smallEvents; });
    }
};

TEST(MiniMapPickablesSettingsTest, FullScreenIsAStraightDownOrthographicMapAndLeavingRestoresTheLayersAsTheyWere) {
    Fixture f;
    f.touch->alpha = 0.6f;
    f.player->alpha = 0.8f;
    f.settings->CameraModeToggle(true);
    EXPECT_TRUE(f.camera->orthographic);
    EXPECT_NEAR(f.camera->transform().forward().y, -1, 1e-4f) << "local rotation 0 under the rig looking down";
    EXPECT_TRUE(f.returnBtn->activeSelf());
    EXPECT_FALSE(f.attached->interactable);
    EXPECT_EQ(f.attached->alpha, 0);
    EXPECT_FALSE(f.attached->blocksRaycasts);
    EXPECT_EQ(f.touch->alpha, 0);
    EXPECT_EQ(f.player->alpha, 0);
    EXPECT_EQ(f.fullEvents, 1);

    f.settings->CameraModeToggle(false);
    EXPECT_FALSE(f.camera->orthographic);
    EXPECT_NEAR(f.camera->transform().localEulerAngles().x, 335, 1e-3f) << "leaning -25 degrees again";
    EXPECT_FALSE(f.returnBtn->activeSelf());
    EXPECT_TRUE(f.attached->interactable);
    EXPECT_EQ(f.attached->alpha, 1);
    EXPECT_TRUE(f.attached->blocksRaycasts);
    EXPECT_FLOAT_EQ(f.touch->alpha, 0.6f) << "as before, not 1";
    EXPECT_FLOAT_EQ(f.player->alpha, 0.8f);
    EXPECT_EQ(f.smallEvents, 1);
}

TEST(MiniMapPickablesSettingsTest, PickupIconsFadeTogetherAndATapOnTheMapPutsTheBriefAway) {
    Fixture f;
    GameObject* canvas = f.world->CreateGameObject("HUD");
    canvas->AddComponent<Canvas>();
    GameObject* small = f.world->CreateGameObject("Minimap");
    small->transform().SetParent(&canvas->transform(), false);
    small->AddComponent<RectTransform>()->sizeDelta = Vector2(300, 300);
    small->AddComponent<RawImage>();
    auto* map = small->AddComponent<MiniMap>();
    map->onModeChanged.AddListener([&](bool full) { f.settings->CameraModeToggle(full); });
    std::vector<MapIcon*> icons;
    for (int i = 0; i < 3; ++i) {
        icons.push_back(f.world->CreateGameObject("Cash")->AddComponent<MapIcon>());
        f.settings->pickables.push_back(icons.back());
    }
    f.world->Destroy(&icons[2]->gameObject());
    f.world->Step();
    f.settings->PickablesStatus(false);
    EXPECT_EQ(icons[0]->opacity, 0);
    EXPECT_EQ(icons[1]->opacity, 0);
    f.settings->PickablesStatus(true);
    EXPECT_EQ(icons[1]->opacity, 1) << "a collected pickup's empty slot is passed over";

    f.settings->MissionBriefPanelStatus(true);
    f.world->Step();
    EXPECT_EQ(f.settings->MiniMapOwner(), map);
    ASSERT_TRUE(f.world->System<UISystem>().Click(*small));
    EXPECT_TRUE(map->fullScreen);
    EXPECT_TRUE(f.camera->orthographic);
    EXPECT_FALSE(f.brief->activeSelf()) << "the tap that opened the map hides the brief";
}

}  // namespace
