// The SDL devices against the game's own settings file: events in, named
// touch buttons, axes, keys and the pointer out, as gameplay reads them.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/engine/Log.h"
#include "platform/input/TouchInput.h"
#include "platform/input/sdl/SdlInputDevice.h"
#include "support/TestWorld.h"

using engine::KeyCode;
using engine::TouchInput;
using engine::Vector2;

namespace {

// Only the type and the key symbol are set. The scancode, modifiers and repeat flag stay zero, so
// a repeated press in these tests is simply a second SDL_KEYDOWN.
SDL_Event Key(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    return e;
}

SDL_Event MouseButton(Uint8 button, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The position and the relative movement are independent here: x and y place the pointer in the
// window, while dx and dy are what the look axes are checked against.
SDL_Event Motion(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}

class InputMappingTest : public ::testing::Test {
protected:
    // Built from the game's own content, so the expected names and axis values below depend on its
    // settings. It comes before device and input because both are initialised from it.
    std::unique_ptr<engine::World> world = testing_support::MakeWorld(testing_support::GameContentDir());
    // The left half of the screen is HUD.
    render::SdlInputDevice device{*world, render::InputMapping::FromSettings(world->settings),
                                  [](Vector2 p) { return p.x < 640; }};
    TouchInput& input = world->System<TouchInput>();

    // The window is half the screen in each direction, so positions double on the way in. The HUD
    // edge at screen x 640 therefore lies at window x 320.
    void SetUp() override { device.SetViewport(640, 360, 1280, 720); }
    void Send(const SDL_Event& e) { device.HandleEvent(e, false, false); }
    // Tests send their events first and then call this, so the assertions read the state after the
    // device's frame has begun and the world has stepped with those events.
    void Frame() {
        device.BeginFrame(1.0f / 60);
        world->Step();
    }
};

}  // namespace

TEST(InputMappingDefaults, EveryControlTheGameReadsIsMapped) {
    auto world = testing_support::MakeWorld(testing_support::GameContentDir());
    engine::LogCapture log;
    render::InputMapping mapping = render::InputMapping::FromSettings(world->settings);
    for (const auto& line : log.Lines()) ADD_FAILURE() << "unexpected log line: " << line.text;
    ASSERT_EQ(mapping.buttons.size(), 16u);
    for (const auto& b : mapping.buttons) {
        SCOPED_TRACE(b.name);
        // On the keyboard W and S drive and brake through the move axes.
        if (b.name != "Accelerate" && b.name != "Reverse") {
            EXPECT_FALSE(b.keys.empty()) << "playable from the keyboard";
        }
        EXPECT_FALSE(b.gamepad.empty()) << "playable from a gamepad";
    }
    for (KeyCode menuKey : {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow,
                            KeyCode::Return, KeyCode::Escape, KeyCode::Backspace}) {
        auto k = std::find_if(mapping.keys.begin(), mapping.keys.end(), [&](const auto& b) { return b.key == menuKey; });
        EXPECT_TRUE(k != mapping.keys.end() && !k->gamepad.empty())
            << engine::KeyCodeName(menuKey) << ": the menus are usable from a gamepad";
    }
    for (const auto& a : mapping.axes) {
        SCOPED_TRACE(a.name);
        EXPECT_FALSE(a.gamepad.empty());
        if (a.delta) EXPECT_GE(a.mouseAxis, 0);
        else EXPECT_TRUE(!a.positive.empty() && !a.negative.empty());
    }
}

TEST_F(InputMappingTest, KeysHoldButtonsAxesAndThemselves) {
    Send(Key(SDLK_SPACE, true));
    Send(Key(SDLK_d, true));
    Send(Key(SDLK_c, true));
    Frame();
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    EXPECT_TRUE(input.GetKey(KeyCode::Space));
    EXPECT_TRUE(input.GetKey(KeyCode::C)) << "crouch is read as the key itself";
    EXPECT_FLOAT_EQ(input.GetAxis("Joystick Move X"), 1);
    // D is still held and pulls the axis to +1, and the left arrow adds -1, which gives the 0
    // expected below.
    Send(Key(SDLK_LEFT, true));
    Send(Key(SDLK_SPACE, true));  // a repeat report of a held key changes nothing
    Frame();
    EXPECT_FLOAT_EQ(input.GetAxis("Joystick Move X"), 0) << "left and right together cancel";
    EXPECT_TRUE(input.GetButton("Jump"));
    EXPECT_FALSE(input.GetButtonDown("Jump"));
    // Only D is released. The left arrow is still down, so the axis goes to -1 and does not rest
    // at 0.
    Send(Key(SDLK_d, false));
    Send(Key(SDLK_SPACE, false));
    Frame();
    EXPECT_FLOAT_EQ(input.GetAxis("Joystick Move X"), -1);
    EXPECT_TRUE(input.GetButtonUp("Jump"));
}

TEST_F(InputMappingTest, TheMapAndDrivingButtonsAreMapped) {
    Send(Key(SDLK_m, true));
    Send(Key(SDLK_SPACE, true));
    Frame();
    EXPECT_TRUE(input.GetButtonDown("Map"));
    EXPECT_TRUE(input.GetButton("Handbrake")) << "Space jumps on foot and handbrakes at the wheel";
    EXPECT_TRUE(input.GetButton("Jump"));
}

TEST_F(InputMappingTest, AClickOnTheHudOnlyMovesThePointer) {
    // Window x 100 becomes screen x 200, left of 640, so the HUD takes the press: the pointer is
    // held but Fight is not.
    Send(MouseButton(SDL_BUTTON_LEFT, true, 100, 50));
    Frame();
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition(), Vector2(200, 100)) << "window units become screen pixels";
    EXPECT_FALSE(input.GetButton("Fight"));
    Send(MouseButton(SDL_BUTTON_LEFT, false, 100, 50));
    Frame();
    EXPECT_FALSE(input.PointerHeld());

    // Window x 500 becomes screen x 1000, beyond the HUD, so the same mouse button now moves the
    // pointer and presses Fight too.
    Send(MouseButton(SDL_BUTTON_LEFT, true, 500, 200));
    Frame();
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_TRUE(input.GetButtonDown("Fight")) << "a click beside the HUD punches";
    Send(MouseButton(SDL_BUTTON_LEFT, false, 500, 200));
    Frame();
    EXPECT_FALSE(input.GetButton("Fight"));
}

TEST_F(InputMappingTest, MouseLooksWhileTheLookButtonIsHeld) {
    Send(Motion(400, 200, 30, 10));
    Frame();
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0) << "no look without the look button";
    Send(MouseButton(SDL_BUTTON_RIGHT, true, 400, 200));
    Send(Motion(400, 200, 5, 2));
    Frame();
    EXPECT_TRUE(input.GetButton("Hold Aim"));
    EXPECT_NEAR(input.GetAxis("Mouse X"), 0.5f, 1e-5f);
    EXPECT_NEAR(input.GetAxis("Mouse Y"), -0.2f, 1e-5f) << "moving the mouse down looks down";
    Frame();
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0) << "look movement counts for one frame";
    Send(MouseButton(SDL_BUTTON_RIGHT, false, 400, 200));
    Frame();

    // Aiming and firing with the left button beside the HUD looks too.
    Send(MouseButton(SDL_BUTTON_LEFT, true, 500, 200));
    Send(Motion(500, 200, -10, 0));
    Frame();
    EXPECT_TRUE(input.GetButton("Aim"));
    EXPECT_NEAR(input.GetAxis("Mouse X"), -1, 1e-5f);
}

TEST_F(InputMappingTest, AWheelNotchPressesTheNextOrPreviousWeaponForOneFrame) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    Send(wheel);
    Frame();
    EXPECT_TRUE(input.GetButtonDown("Next Weapon"));
    EXPECT_FALSE(input.GetButton("Previous Weapon"));
    Frame();
    EXPECT_FALSE(input.GetButton("Next Weapon")) << "a notch is one press";
    wheel.wheel.y = -2;
    Send(wheel);
    Frame();
    EXPECT_TRUE(input.GetButtonDown("Previous Weapon"));
}

TEST_F(InputMappingTest, LosingFocusReleasesEverything) {
    Send(Key(SDLK_w, true));
    Send(Key(SDLK_LSHIFT, true));
    Send(MouseButton(SDL_BUTTON_RIGHT, true, 900, 100));
    Frame();
    ASSERT_TRUE(input.GetButton("Dash"));
    ASSERT_TRUE(input.GetButton("Hold Aim"));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Send(focus);
    Frame();
    EXPECT_FALSE(input.GetButton("Dash"));
    EXPECT_FALSE(input.GetButton("Hold Aim"));
    EXPECT_FLOAT_EQ(input.GetAxis("Joystick Move Y"), 0);
    // The key still down when focus comes back presses again on its next report.
    Send(Key(SDLK_w, true));
    Frame();
    EXPECT_FLOAT_EQ(input.GetAxis("Joystick Move Y"), 1);
}

TEST(InputMappingSettings, BadNamesAreReportedAndLeftOut) {
    auto world = testing_support::MakeWorld(testing_support::GameContentDir());
    ASSERT_TRUE(world->settings.ApplyOverride("input.buttons.Jump.keys=Space, Spacebarr"));
    ASSERT_TRUE(world->settings.ApplyOverride("input.buttons.Jump.gamepad=a, triangle"));
    ASSERT_TRUE(world->settings.ApplyOverride("input.mouseLook=sometimes"));
    engine::LogCapture log;
    render::InputMapping mapping = render::InputMapping::FromSettings(world->settings);
    EXPECT_EQ(log.Count("input.buttons.Jump.keys"), 1);
    EXPECT_EQ(log.Count("\"Spacebarr\""), 1);
    EXPECT_EQ(log.Count("\"triangle\""), 1);
    EXPECT_EQ(log.Count("input.mouseLook"), 1);
    const auto& jump = *std::find_if(mapping.buttons.begin(), mapping.buttons.end(),
                                     [](const auto& b) { return b.name == "Jump"; });
    EXPECT_EQ(jump.keys, std::vector<KeyCode>{KeyCode::Space});
    EXPECT_EQ(jump.gamepad.size(), 1u);
    EXPECT_EQ(mapping.mouseLookButtons, std::vector<int>{SDL_BUTTON_RIGHT}) << "a bad look setting keeps the default";
}

TEST(InputMappingSettings, ContentWithoutAMappingStillPassesKeysThrough) {
    auto world = testing_support::MakeWorld();  // test content: no input section
    engine::LogCapture log;
    // The null third argument means there is no HUD test to ask, and this test sends only a key
    // event.
    render::SdlInputDevice device(*world, render::InputMapping::FromSettings(world->settings), nullptr);
    EXPECT_EQ(log.Count("no input mapping"), 1);
    device.HandleEvent(Key(SDLK_r, true), false, false);
    world->Step();
    EXPECT_TRUE(world->System<TouchInput>().GetKeyDown(KeyCode::R));
}
