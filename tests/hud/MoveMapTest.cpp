#include <gtest/gtest.h>

#include "hud/GameUI.h"
#include "hud/HealthBarOverHead.h"
#include "hud/MoveMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/graphics/Camera.h"
#include "platform/input/TouchInput.h"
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

// The move axes pan at the designer's speed in real seconds, the way the
// stick leans, inside the same bounds; a map not shown does not move.
TEST(MoveMapTest, TheStickPansAtItsSpeedInsideTheBoundsWhileTheMapIsOpen) {
    auto world = testing_support::MakeWorld();
    GameObject* view = world->CreateGameObject("Big Map View");
    view->transform().SetPosition(Vector3(0, 120, 0));
    game::GameUI::instPlayerIcon = Ref<GameObject>();
    GameObject* map = world->CreateGameObject("Map");
    auto* move = map->AddComponent<game::MoveMap>();
    move->bigMapView = &view->transform();
    move->panBounds = Vector4(-100, -50, 100, 50);
    move->stickPanSpeed = 60;
    world->Step();
    ScriptedInput& stick = world->System<TouchInput>().Script();
    ASSERT_NEAR(world->clock.unscaledDeltaTime, 1.0f / 60, 1e-6f) << "the cases count 60 frames a second";
    struct Case {
        float x, y;
        int frames;
        Vector3 expected;
    } cases[] = {
        {1, 0, 30, {30, 120, 0}},            // half a second east at 60 m/s
        {-0.5f, 1, 30, {15, 120, 30}},       // half deflection west, full north
        {0, 1, 60, {15, 120, 50}},           // held at the northern edge
        {0, -1, 6, {15, 120, 44}},           // and straight back
        {-1, -1, 600, {-100, 120, -50}},     // into the south-west corner
    };
    for (const Case& c : cases) {
        stick.SetAxis("Joystick Move X", c.x);
        stick.SetAxis("Joystick Move Y", c.y);
        world->RunFrames(c.frames);
        const Vector3 at = view->transform().position();
        EXPECT_NEAR(at.x, c.expected.x, 1e-3f) << c.x << ", " << c.y;
        EXPECT_NEAR(at.z, c.expected.z, 1e-3f) << c.x << ", " << c.y;
        EXPECT_EQ(at.y, 120) << "at its own height";
    }

    world->clock.timeScale = 0;  // a paused game still pans its map
    stick.SetAxis("Joystick Move X", 1);
    stick.SetAxis("Joystick Move Y", 0);
    world->RunFrames(30);
    EXPECT_NEAR(view->transform().position().x, -70, 1e-3f);

    map->SetActive(false);  // closed
    const Vector3 closedAt = view->transform().position();
    world->RunFrames(30);
    EXPECT_EQ(view->transform().position(), closedAt);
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
