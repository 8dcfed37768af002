/*
 * Drives on-screen controls with a scripted finger and reads the result as named buttons and axes
 * from the touch input. Pointer events are queued first and take effect in the next world step, so
 * the order is script, step, check. The tests cover a button, a joystick and a look area,
 * including what happens when a control is hidden while it is held.
 */
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/TouchButton.h"
#include "platform/ui/TouchJoystick.h"
#include "platform/ui/TouchLookArea.h"
#include "platform/ui/UISystem.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace uitest;

namespace {

class TouchControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = testing_support::MakeWorld();
        input = &world->System<TouchInput>();
        canvas = MakeCanvas(*world);
    }
    std::unique_ptr<World> world;
    TouchInput* input = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(TouchControlsTest, TouchButtonIsPressedInTheFrameTheFingerGoesDown) {
    auto* button = MakeWidget(canvas->gameObject(), "JumpButton", {300, 0}, {100, 100})->AddComponent<TouchButton>();
    button->buttonName = "Jump";
    ScriptedInput& s = input->Script();
    s.PointerDown(FromCentre({300, 0}));
    world->Step();
    EXPECT_TRUE(input->GetButtonDown("Jump")) << "same frame as the touch";
    s.PointerMove(FromCentre({600, 0}));  // sliding off keeps it held
    world->Step();
    EXPECT_TRUE(input->GetButton("Jump"));
    s.PointerUp(FromCentre({600, 0}));
    world->Step();
    EXPECT_TRUE(input->GetButtonUp("Jump"));

    s.PointerDown(FromCentre({300, 0}));
    world->Step();
    // The finger is still down here, so the release has to come from hiding the button, not from a
    // pointer event. The scripted PointerUp below then lifts the finger so that the next press
    // starts afresh.
    button->gameObject().SetActive(false);
    world->Step();
    EXPECT_TRUE(input->GetButtonUp("Jump")) << "hiding the button lets go";
    s.PointerUp(FromCentre({300, 0}));
    world->Step();

    button->gameObject().SetActive(true);
    // The group sits on the canvas, not on the button, so this also shows that the lock reaches
    // down to children.
    canvas->gameObject().AddComponent<CanvasGroup>()->interactable = false;
    s.PointerDown(FromCentre({300, 0}));
    world->Step();
    EXPECT_FALSE(input->GetButton("Jump")) << "a locked control layer presses nothing";
}

TEST_F(TouchControlsTest, JoystickAxesFollowTheFingerWithinItsRangeAndRecentre) {
    GameObject* stick = MakeWidget(canvas->gameObject(), "Stick", {-600, -200}, {300, 300});
    GameObject* knob = MakeWidget(*stick, "Knob", {0, 0}, {80, 80});
    // The knob lies over the stick's centre, where the finger goes down. With its raycast off, the
    // touch lands on the stick itself.
    knob->GetComponent<Image>()->raycastTarget = false;
    auto* joystick = stick->AddComponent<TouchJoystick>();
    joystick->movementRange = 100;
    joystick->handle = knob->GetComponent<RectTransform>();
    world->Step();

    struct Case {
        Vector2 finger;  // from the stick's centre, canvas units (y up)
        Vector2 axes;
    };
    // Axes are the finger's offset divided by the range of 100, so (-30, 40) reads (-0.3, 0.4).
    // The offset (300, 400) is 500 long and is cut to 100 along the same line, (60, 80), which
    // also puts the knob's x at 60.
    const Case cases[] = {
        {{50, 0}, {0.5f, 0}},
        {{0, -100}, {0, -1}},
        {{-30, 40}, {-0.3f, 0.4f}},
        {{300, 400}, {0.6f, 0.8f}},  // beyond the range: same direction, length 1
    };
    ScriptedInput& s = input->Script();
    s.PointerDown(FromCentre({-600, -200}));
    world->Step();
    for (const Case& c : cases) {
        s.PointerMove(FromCentre(Vector2(-600, -200) + c.finger));
        world->Step();
        EXPECT_NEAR(input->GetAxis("Joystick Move X"), c.axes.x, 1e-4f) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(input->GetAxis("Joystick Move Y"), c.axes.y, 1e-4f) << c.finger.x << "," << c.finger.y;
    }
    EXPECT_NEAR(knob->GetComponent<RectTransform>()->anchoredPosition.x, 60, 1e-3f) << "the knob stays within range";
    s.PointerUp(FromCentre({-300, 200}));
    world->Step();
    EXPECT_FLOAT_EQ(input->GetAxis("Joystick Move X"), 0);
    EXPECT_FLOAT_EQ(input->GetAxis("Joystick Move Y"), 0);
    EXPECT_EQ(knob->GetComponent<RectTransform>()->anchoredPosition, Vector2(0, 0));

    joystick->axesToUse = TouchJoystick::Axes::OnlyHorizontal;
    // This press is 50 left of and 50 above the stick's centre. The axis reads -0.5 with no move
    // after it, so the offset counts from the centre and not from where the finger landed.
    s.PointerDown(FromCentre({-650, -150}));
    world->Step();
    EXPECT_NEAR(input->GetAxis("Joystick Move X"), -0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(input->GetAxis("Joystick Move Y"), 0);
    stick->SetActive(false);
    world->Step();
    EXPECT_FLOAT_EQ(input->GetAxis("Joystick Move X"), 0) << "a hidden stick recentres";
}

TEST_F(TouchControlsTest, LookAreaGivesEachFramesMovement) {
    auto* look = MakeWidget(canvas->gameObject(), "Look", {400, 0}, {800, 1080})->AddComponent<TouchLookArea>();
    look->sensitivity = 0.01f;
    ScriptedInput& s = input->Script();
    s.PointerDown(FromCentre({400, 0}));
    world->Step();
    s.PointerMove(FromCentre({420, 0}));
    s.PointerMove(FromCentre({450, 10}));  // two moves in one frame add up
    world->Step();
    // The moves of 20 and 30 add up to 50 units, times the sensitivity of 0.01.
    EXPECT_NEAR(input->GetAxis("Mouse X"), 0.5f, 1e-5f);
    EXPECT_NEAR(input->GetAxis("Mouse Y"), 0.1f, 1e-5f) << "finger up is positive";
    world->Step();
    EXPECT_FLOAT_EQ(input->GetAxis("Mouse X"), 0) << "a resting finger reads 0";
    world->System<UISystem>().SetScreenSize({960, 540});  // half scale: pixels count double
    // The extra 10 is added after FromCentre, so it is in raw pixels. At half scale it is worth 20
    // canvas units, and 20 * 0.01 = 0.2.
    s.PointerMove(FromCentre({450, 10}) + Vector2(10, 0));
    world->Step();
    EXPECT_NEAR(input->GetAxis("Mouse X"), 0.2f, 1e-4f);
}

}  // namespace
