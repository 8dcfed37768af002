#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/input/InputRelay.h"
#include "platform/input/TouchInput.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Each test gets a new fixture and so a new world, which keeps held buttons from leaking between
// tests. The input pointer refers to a system of that world and must not be used after the world
// is gone.
class TouchInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = testing_support::MakeWorld();
        input = &world->System<TouchInput>();
    }
    struct Frame {
        bool held, down, up;
    };
    // Takes the three flags together, as they stood after the latest step. The result is a copy,
    // so it has to be fetched again after each step.
    Frame Button(const char* name) const {
        return {input->GetButton(name), input->GetButtonDown(name), input->GetButtonUp(name)};
    }
    std::unique_ptr<World> world;
    TouchInput* input = nullptr;
};

void ExpectFrame(const char* what, bool held, bool down, bool up, bool expHeld, bool expDown, bool expUp) {
    EXPECT_EQ(held, expHeld) << what << ": held";
    EXPECT_EQ(down, expDown) << what << ": down";
    EXPECT_EQ(up, expUp) << what << ": up";
}

TEST_F(TouchInputTest, PressIsDownForExactlyOneFrameThenUp) {
    input->Script().PressButton("Jump");
    auto f = Button("Jump");
    // The press is only queued here, so all three flags are still false.
    ExpectFrame("before the sample", f.held, f.down, f.up, false, false, false);
    world->Step();
    f = Button("Jump");
    ExpectFrame("frame 1", f.held, f.down, f.up, true, true, false);
    world->Step();
    f = Button("Jump");
    // A scripted press releases itself: the frame after the down reports up, and no longer held.
    ExpectFrame("frame 2", f.held, f.down, f.up, false, false, true);
    world->Step();
    f = Button("Jump");
    ExpectFrame("frame 3", f.held, f.down, f.up, false, false, false);
}

TEST_F(TouchInputTest, HoldReportsDownOnceAndUpInTheReleaseFrame) {
    input->Script().HoldButton("Aim");
    world->Step();
    EXPECT_TRUE(input->GetButtonDown("Aim"));
    for (int i = 0; i < 3; ++i) {
        world->Step();
        EXPECT_TRUE(input->GetButton("Aim"));
        EXPECT_FALSE(input->GetButtonDown("Aim")) << "down again in a later frame";
    }
    input->Script().ReleaseButton("Aim");
    world->Step();
    EXPECT_FALSE(input->GetButton("Aim"));
    EXPECT_TRUE(input->GetButtonUp("Aim"));
    // A name that no source has ever set reads as not held.
    EXPECT_FALSE(input->GetButton("Never fed"));
}

TEST_F(TouchInputTest, AButtonStaysHeldWhileAnySourceHoldsIt) {
    InputFeed& keyboard = input->Source("keyboard");
    InputFeed& touch = input->Source("touch");
    keyboard.SetButton("Dash", true);
    world->Step();
    touch.SetButton("Dash", true);
    world->Step();
    // Down and up follow the combined state, which is held while at least one source holds it. The
    // keyboard already holds Dash, so the touch press changes nothing.
    EXPECT_FALSE(input->GetButtonDown("Dash")) << "a second source does not press it again";
    keyboard.SetButton("Dash", false);
    world->Step();
    EXPECT_TRUE(input->GetButton("Dash"));
    // The keyboard has let go but touch still holds, so the up has to wait for the last source.
    EXPECT_FALSE(input->GetButtonUp("Dash"));
    touch.SetButton("Dash", false);
    world->Step();
    EXPECT_TRUE(input->GetButtonUp("Dash"));
    EXPECT_FALSE(input->GetButton("Dash"));
}

TEST_F(TouchInputTest, ATapBetweenTwoFramesIsStillSeenForOneFrame) {
    InputFeed& device = input->Source("keyboard");
    device.SetKey(KeyCode::F, true);
    device.SetKey(KeyCode::F, false);
    device.SetKey(KeyCode::F, true);  // a second tap waits its turn
    device.SetKey(KeyCode::F, false);
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        world->Step();
        // Encodes a frame as text: H or - for held, then D for down and U for up.
        seen.push_back(std::string(input->GetKey(KeyCode::F) ? "H" : "-") + (input->GetKeyDown(KeyCode::F) ? "D" : "") +
                       (input->GetKeyUp(KeyCode::F) ? "U" : ""));
    }
    // Four queued changes are used up one per frame: press, release, press, release. The fifth
    // frame finds none left and shows neither edge.
    EXPECT_EQ(seen, (std::vector<std::string>{"HD", "-U", "HD", "-U", "-"}));
}

TEST_F(TouchInputTest, AxesSumSourcesClampAndFrameMovesLastOneFrame) {
    input->Source("gamepad").SetAxis("Joystick Move X", 0.75f);
    input->Source("touch").SetAxis("Joystick Move X", 0.5f);
    input->Script().MoveAxis("Mouse X", 0.25f);
    input->Script().MoveAxis("Mouse X", 0.125f);
    world->Step();
    // The sources add up to 0.75 + 0.5 = 1.25, which is clamped to 1.
    EXPECT_FLOAT_EQ(input->GetAxis("Joystick Move X"), 1.0f);
    // Moves within one frame accumulate: 0.25 + 0.125 = 0.375.
    EXPECT_FLOAT_EQ(input->GetAxis("Mouse X"), 0.375f);
    world->Step();
    EXPECT_FLOAT_EQ(input->GetAxis("Joystick Move X"), 1.0f) << "held values stay";
    EXPECT_FLOAT_EQ(input->GetAxis("Mouse X"), 0.0f) << "a movement counts for one frame";
    input->Source("gamepad").SetAxis("Joystick Move X", -2.0f);
    world->Step();
    // Touch still contributes 0.5, so the sum is -2 + 0.5 = -1.5 and is clamped to -1. Clamping
    // each source before adding would give -0.5 instead.
    EXPECT_FLOAT_EQ(input->GetAxis("Joystick Move X"), -1.0f);

    LogCapture log;
    input->Script().SetAxis("Joystick Move X", std::nanf(""));
    world->Step();
    EXPECT_FLOAT_EQ(input->GetAxis("Joystick Move X"), -1.0f) << "a NaN leaves the axis as it was";
    EXPECT_EQ(log.Count("Joystick Move X"), 1);
}

TEST_F(TouchInputTest, ReleaseAllLetsGoOfOneSourceOnly) {
    InputFeed& keyboard = input->Source("keyboard");
    keyboard.SetButton("Aim", true);
    keyboard.SetKey(KeyCode::C, true);
    keyboard.SetAxis("Joystick Move Y", 1);
    input->Script().HoldButton("Jump");
    world->Step();
    // Drops the buttons, keys and axes of the keyboard feed. Jump is held by the script, a
    // different source, and has to stay down.
    keyboard.ReleaseAll();
    world->Step();
    EXPECT_TRUE(input->GetButtonUp("Aim"));
    EXPECT_TRUE(input->GetKeyUp(KeyCode::C));
    EXPECT_FLOAT_EQ(input->GetAxis("Joystick Move Y"), 0);
    EXPECT_TRUE(input->GetButton("Jump"));
}

TEST_F(TouchInputTest, PointerStateAndDeltaPerFrame) {
    ScriptedInput& script = input->Script();
    script.PointerDown({100, 200});
    world->Step();
    EXPECT_TRUE(input->PointerHeld());
    EXPECT_TRUE(input->PointerDownThisFrame());
    script.PointerMove({110, 190});
    script.PointerMove({130, 180});
    world->Step();
    EXPECT_FALSE(input->PointerDownThisFrame());
    EXPECT_EQ(input->PointerPosition(), Vector2(130, 180));
    // Two moves in one frame leave the last position, and the delta spans both: (130, 180) - (100,
    // 200) = (30, -20).
    EXPECT_EQ(input->PointerDelta(), Vector2(30, -20));
    script.PointerUp({130, 180});
    script.Tap({5, 5});  // one change per frame: up, then the tap's down, then its up
    world->Step();
    EXPECT_TRUE(input->PointerUpThisFrame());
    EXPECT_FALSE(input->PointerHeld());
    world->Step();
    EXPECT_TRUE(input->PointerDownThisFrame());
    EXPECT_EQ(input->PointerPosition(), Vector2(5, 5));
    world->Step();
    EXPECT_TRUE(input->PointerUpThisFrame());
    // The queue is empty after the tap's release, so this frame has neither an edge nor a
    // movement.
    world->Step();
    EXPECT_FALSE(input->PointerUpThisFrame());
    EXPECT_EQ(input->PointerDelta(), Vector2(0, 0));
}

TEST_F(TouchInputTest, ScriptedKeysByNameAndUnknownNamesRefused) {
    LogCapture log;
    EXPECT_TRUE(input->Script().PressKey("c"));
    EXPECT_TRUE(input->Script().HoldKey("Space"));
    // An unknown name is reported through the return value as well as the log, so a script can
    // notice its mistake.
    EXPECT_FALSE(input->Script().PressKey("Hyperspace"));
    EXPECT_TRUE(log.Contains("Scripted input: 'Hyperspace' is not a key name"));
    world->Step();
    EXPECT_TRUE(input->GetKeyDown(KeyCode::C));
    EXPECT_TRUE(input->GetKey(KeyCode::Space));
}

// A UI taking the keys withholds what the device sources hold, until each
// control is let go; keys, on-screen controls and other sources pass.
TEST_F(TouchInputTest, AUiTakingTheKeysWithholdsDeviceButtonsAndAxesUntilLetGo) {
    bool uiTakes = true;
    input->SetUiTakesKeys([&] { return uiTakes; });
    InputFeed& pad = input->DeviceSource("gamepad");
    InputFeed& touch = input->Source("touch");
    pad.SetButton("Jump", true);
    pad.SetKey(KeyCode::Return, true);
    pad.SetAxis("Joystick Move Y", 1);
    pad.AddAxisDelta("Mouse X", 0.5f);
    touch.SetButton("Fight", true);
    touch.SetAxis("Joystick Move X", 0.5f);
    world->Step();
    auto f = Button("Jump");
    ExpectFrame("pressed while the UI takes the keys", f.held, f.down, f.up, false, false, false);
    EXPECT_TRUE(input->GetKeyDown(KeyCode::Return)) << "the UI reads the key";
    EXPECT_EQ(input->GetAxis("Joystick Move Y"), 0);
    EXPECT_EQ(input->GetAxis("Mouse X"), 0) << "look movement dropped";
    EXPECT_TRUE(input->GetUiButtonDown("Jump")) << "the UI reads them whole";
    EXPECT_EQ(input->GetUiAxis("Joystick Move Y"), 1);
    EXPECT_EQ(input->GetUiAxis("Mouse X"), 0.5f);
    EXPECT_TRUE(input->GetButtonDown("Fight")) << "on-screen controls are the UI's own";
    EXPECT_EQ(input->GetAxis("Joystick Move X"), 0.5f);

    uiTakes = false;  // the panel closed, the pad still held
    world->Step();
    f = Button("Jump");
    ExpectFrame("still held after the UI let go", f.held, f.down, f.up, false, false, false);
    EXPECT_EQ(input->GetAxis("Joystick Move Y"), 0);
    pad.AddAxisDelta("Mouse X", 0.5f);
    world->Step();
    EXPECT_EQ(input->GetAxis("Mouse X"), 0.5f) << "look movement is not held, so it is back at once";

    pad.SetButton("Jump", false);
    pad.SetAxis("Joystick Move Y", 0);
    world->Step();
    pad.SetButton("Jump", true);
    pad.SetAxis("Joystick Move Y", -1);
    world->Step();
    f = Button("Jump");
    ExpectFrame("a new press", f.held, f.down, f.up, true, true, false);
    EXPECT_EQ(input->GetAxis("Joystick Move Y"), -1);

    // Held before the UI takes the keys: let go for gameplay at once.
    uiTakes = true;
    world->Step();
    f = Button("Jump");
    ExpectFrame("taken mid-hold", f.held, f.down, f.up, false, false, true);
    input->Script().PressButton("Dash");
    world->Step();
    EXPECT_FALSE(input->GetButton("Dash")) << "a script stands in for a device";

    // A screen's claim takes the keys as the query does, until it lets go.
    uiTakes = false;
    pad.SetButton("Jump", false);
    world->Step();
    int screen = 0;
    input->TakeKeys(&screen, true);
    pad.SetButton("Jump", true);
    world->Step();
    EXPECT_FALSE(input->GetButton("Jump")) << "claimed";
    EXPECT_TRUE(input->GetUiButton("Jump"));
    input->TakeKeys(&screen, false);
    pad.SetButton("Jump", false);
    world->Step();
    pad.SetButton("Jump", true);
    world->Step();
    EXPECT_TRUE(input->GetButtonDown("Jump")) << "the claim let go";
}

TEST(KeyCodeTest, NamesReadAndWrite) {
    struct Case {
        const char* name;
        std::optional<KeyCode> key;
    };
    // Names are read without regard to case, and some keys have short forms, such as "1" for
    // Alpha1 and "ctrl" for the left control key. "None" and function keys outside the known range
    // give no key at all.
    const Case cases[] = {
        {"C", KeyCode::C},          {"r", KeyCode::R},         {"Space", KeyCode::Space},
        {"escape", KeyCode::Escape}, {"Enter", KeyCode::Return}, {"1", KeyCode::Alpha1},
        {"Alpha9", KeyCode::Alpha9}, {"F12", KeyCode::F12},     {"Up", KeyCode::UpArrow},
        {"ctrl", KeyCode::LeftControl}, {"LeftShift", KeyCode::LeftShift},
        {"", std::nullopt},          {"F13", std::nullopt},     {"F0", std::nullopt},
        {"None", std::nullopt},      {"Jump", std::nullopt},    {"#", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyCodeFromName(c.name), c.key) << "'" << c.name << "'";
    // Whatever name is written for a key must read back as the same key, whichever of its
    // spellings is chosen.
    for (KeyCode k : {KeyCode::C, KeyCode::Alpha3, KeyCode::F7, KeyCode::Return, KeyCode::RightAlt})
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(k)), k) << KeyCodeName(k);
    EXPECT_EQ(KeyCodeName(KeyCode::C), "C");
}

TEST_F(TouchInputTest, RelayPressesForOneFrameAndLetsGoWhenHidden) {
    GameObject* panel = world->CreateGameObject("Panel");
    auto* relay = panel->AddComponent<InputRelay>();
    relay->PressButton("Throw");
    relay->HoldButton("Aim");
    world->Step();
    EXPECT_TRUE(input->GetButtonDown("Throw"));
    EXPECT_TRUE(input->GetButton("Aim"));
    world->Step();
    EXPECT_FALSE(input->GetButton("Throw"));
    // Aim is still held at this point and nobody releases it explicitly, so the up seen after the
    // next step comes from hiding the panel.
    panel->SetActive(false);
    world->Step();
    EXPECT_TRUE(input->GetButtonUp("Aim")) << "a hidden relay must not leave a button held";
}

}  // namespace
