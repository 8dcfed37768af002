#include <gtest/gtest.h>

#include "hud/GameUI.h"
#include "hud/HealthBarOverHead.h"
#include "hud/MoveMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/graphics/Camera.h"
#include "platform/ui/PointerEventData.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

TEST(MoveMapTest, OpensOverThePlayerEachTimeAndADragMovesTheViewAgainstTheFinger) {
    auto world = testing_support::MakeWorld();
    GameObject* view = world->CreateGameObject("Big Map View");
    view->transform().SetPosition(Vector3(0, 120, 0));
    GameObject* icon = world->CreateGameObject("Player Icon");
    icon->transform().SetPosition(Vector3(30, 0, -40));
    game::GameUI::instPlayerIcon = icon;
    GameObject* map = world->CreateGameObject("Map");
    auto* move = map->AddComponent<game::MoveMap>();
    move->bigMapView = &view->transform();
    world->Step();
    EXPECT_EQ(view->transform().position(), Vector3(30, 120, -40)) << "over the player, at its own height";

    move->OnPointerDown({});
    move->Drag(0.2f, 0.4f);  // right and up
    EXPECT_EQ(view->transform().position(), Vector3(25, 120, -50)) << "toward -x and -z";
    move->Drag(0.2f, 0);
    EXPECT_EQ(view->transform().position(), Vector3(20, 120, -50)) << "the drag adds up";

    map->SetActive(false);
    icon->transform().SetPosition(Vector3(-5, 0, 7));
    map->SetActive(true);
    EXPECT_EQ(view->transform().position(), Vector3(-5, 120, 7)) << "opened again over the player, not where dragged";
}

TEST(MoveMapTest, ThePanStaysWithinItsBoundsAndTurnsBackAtOnce) {
    auto world = testing_support::MakeWorld();
    GameObject* view = world->CreateGameObject("Big Map View");
    view->transform().SetPosition(Vector3(0, 120, 0));
    game::GameUI::instPlayerIcon = Ref<GameObject>();
    auto* move = world->CreateGameObject("Map")->AddComponent<game::MoveMap>();
    move->bigMapView = &view->transform();
    move->panBounds = Vector4(-100, -50, 100, 50);
    world->Step();
    move->OnPointerDown({});
    struct Step {
        float dx, dy;
        Vector3 expected;
    } steps[] = {
        {-2, 0, {50, 120, 0}},
        {-4, -4, {100, 120, 50}},   // held at the corner
        {2, 0, {50, 120, 50}},      // and straight back, no slack to take up
        {0, 8, {50, 120, -50}},
    };
    for (const Step& s : steps) {
        move->Drag(s.dx, s.dy);
        EXPECT_EQ(view->transform().position(), s.expected) << s.dx << ", " << s.dy;
    }
    move->panBounds = Vector4(0);
    move->Drag(0, 8);
    EXPECT_EQ(view->transform().position(), Vector3(50, 120, -250)) << "no bounds, no limit";
}

TEST(MoveMapTest, AnOverheadBarFacesSquareToTheCamera) {
    auto world = testing_support::MakeWorld();
    GameObject* cam = world->CreateGameObject("Cam");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    cam->transform().SetPosition(Vector3(0, 10, -10));
    GameObject* bar = world->CreateGameObject("Bar");
    bar->transform().SetPosition(Vector3(0, 2, 0));
    bar->AddComponent<game::HealthBarOverHead>();
    world->Step();
    EXPECT_NEAR(math::Angle(bar->transform().forward(), Vector3(0, -8, 10)), 0, 0.1f);
}

}  // namespace
