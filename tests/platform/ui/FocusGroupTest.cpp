#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestScene.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UISystem.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace uitest;

namespace {

// A menu of three buttons in a row and one below the middle, and a panel
// (its own group) that opens over it from the middle button.
//
//   [Left]  [Middle]  [Right]
//           [Below]
class FocusGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = testing_support::MakeWorld();
        canvas = MakeCanvas(*world);
        menu = canvas->gameObject().AddComponent<FocusGroup>();
        left = AddButton(canvas->gameObject(), "Left", {-400, 200});
        middle = AddButton(canvas->gameObject(), "Middle", {0, 200});
        right = AddButton(canvas->gameObject(), "Right", {400, 200});
        below = AddButton(canvas->gameObject(), "Below", {0, -100});
        menu->firstSelected = middle;

        panel = MakeWidget(canvas->gameObject(), "Panel", {0, 0}, {1920, 1080});
        panel->SetActive(false);
        panelGroup = panel->AddComponent<FocusGroup>();
        ok = AddButton(*panel, "OK", {0, -200});
        close = AddButton(*panel, "Close", {300, -200});
        panelGroup->backButton = close;
        middle->onClick.AddListener([this] { panel->SetActive(true); });
        close->onClick.AddListener([this] { panel->SetActive(false); });
        world->Step();
    }

    Button* AddButton(GameObject& parent, const std::string& name, Vector2 at) {
        auto* b = MakeWidget(parent, name, at, {200, 80})->AddComponent<Button>();
        b->onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }

    // A press and, a frame later, its release: one press per call even for the same key twice.
    void Press(KeyCode key) {
        TouchInput::Current().Script().PressKey(key);
        world->RunFrames(2);
    }

    std::unique_ptr<World> world;
    Canvas* canvas = nullptr;
    FocusGroup *menu = nullptr, *panelGroup = nullptr;
    Button *left = nullptr, *middle = nullptr, *right = nullptr, *below = nullptr, *ok = nullptr, *close = nullptr;
    GameObject* panel = nullptr;
    std::vector<std::string> clicks;
};

std::string NameOf(const Ref<Selectable>& s) { return s ? s->gameObject().name : "nothing"; }

TEST_F(FocusGroupTest, ArrowsMoveTheFocusSkippingHiddenAndLockedControlsAndTheFocusShowsInItsTint) {
    EXPECT_EQ(NameOf(menu->focused), middle->gameObject().name) << "the first selected control starts with the focus";
    EXPECT_TRUE(middle->hasFocus);
    Color normal = middle->targetGraphic->EffectiveColor(true);
    middle->targetGraphic->color = Color{0.15f, 0.15f, 0.2f, 0.85f};  // a dark button, as the game's
    Color lit = middle->targetGraphic->EffectiveColor(true);
    EXPECT_GT(lit.r, 0.15f * 2) << "the focus lights a dark button up";
    EXPECT_LE(normal.r, 1.0f);

    Press(KeyCode::RightArrow);
    EXPECT_EQ(NameOf(menu->focused), right->gameObject().name);
    EXPECT_TRUE(right->hasFocus);
    EXPECT_FALSE(middle->hasFocus);
    Press(KeyCode::RightArrow);
    EXPECT_EQ(NameOf(menu->focused), right->gameObject().name) << "nothing further right: the focus stays";

    // Hidden and locked controls are passed over.
    middle->gameObject().SetActive(false);
    Press(KeyCode::LeftArrow);
    EXPECT_EQ(NameOf(menu->focused), left->gameObject().name);
    middle->gameObject().SetActive(true);
    middle->interactable = false;
    Press(KeyCode::RightArrow);
    EXPECT_EQ(NameOf(menu->focused), right->gameObject().name);
    Press(KeyCode::DownArrow);
    EXPECT_EQ(NameOf(menu->focused), below->gameObject().name);

    // A control that loses its place hands the focus back to the first one
    // (here locked too, so to the top-left).
    below->gameObject().SetActive(false);
    world->Step();
    EXPECT_EQ(NameOf(menu->focused), left->gameObject().name);
    EXPECT_TRUE(clicks.empty()) << "moving clicks nothing";
}

TEST_F(FocusGroupTest, ReturnClicksAsAFingerWouldAndAPanelOverTheMenuTakesTheKeysUntilEscapeClosesIt) {
    Press(KeyCode::Return);
    EXPECT_EQ(clicks, std::vector<std::string>{"Middle"});
    ASSERT_TRUE(panel->activeInHierarchy());
    world->Step();
    EXPECT_EQ(NameOf(panelGroup->focused), ok->gameObject().name) << "no first selected: the top-left control";
    EXPECT_FALSE(middle->hasFocus) << "only the group on top shows its focus";
    EXPECT_TRUE(panelGroup->IsTopMost());
    EXPECT_FALSE(menu->IsTopMost());

    Press(KeyCode::LeftArrow);
    EXPECT_EQ(NameOf(panelGroup->focused), ok->gameObject().name) << "the menu under the panel is covered: no candidate";
    Press(KeyCode::Return);
    EXPECT_EQ(clicks.back(), "OK");

    Press(KeyCode::Escape);
    EXPECT_EQ(clicks.back(), "Close");
    EXPECT_FALSE(panel->activeInHierarchy());
    world->Step();
    EXPECT_EQ(NameOf(menu->focused), middle->gameObject().name) << "back where it was";
    EXPECT_TRUE(middle->hasFocus);
    size_t before = clicks.size();
    Press(KeyCode::Escape);
    EXPECT_EQ(clicks.size(), before) << "the menu has no back button";

    // Locked by its canvas group, the focused control is not clicked.
    canvas->gameObject().AddComponent<CanvasGroup>()->interactable = false;
    Press(KeyCode::Return);
    EXPECT_EQ(clicks.size(), before);
}

TEST_F(FocusGroupTest, AFocusedSliderTakesLeftAndRightAndAPlayScreenAnswersOnlyEscape) {
    auto* slider = MakeWidget(canvas->gameObject(), "Volume", {0, -300}, {400, 40})->AddComponent<Slider>();
    slider->SetValue(0.5f);
    menu->Focus(slider);
    Press(KeyCode::RightArrow);
    EXPECT_NEAR(slider->value(), 0.6f, 1e-5f);
    Press(KeyCode::LeftArrow);
    Press(KeyCode::LeftArrow);
    EXPECT_NEAR(slider->value(), 0.4f, 1e-5f);
    Press(KeyCode::UpArrow);
    EXPECT_EQ(NameOf(menu->focused), below->gameObject().name) << "up and down still move on";

    menu->navigate = false;
    menu->backButton = left;
    Press(KeyCode::RightArrow);
    Press(KeyCode::Return);
    Press(KeyCode::Backspace);
    EXPECT_TRUE(clicks.empty()) << "arrows, Return and B belong to the game there";
    Press(KeyCode::Escape);
    EXPECT_EQ(clicks, std::vector<std::string>{"Left"});
}

// Gamepad A is Return and Jump at once: on a panel's button it is the
// panel's alone, this frame and for as long as it stays down after the
// panel closed; on the play screen it jumps.
TEST_F(FocusGroupTest, APressTheFocusTakesNeverReachesGameplayEvenHeldPastThePanel) {
    menu->navigate = false;  // the play screen
    ok->onClick.AddListener([this] { panel->SetActive(false); });
    ScriptedInput& pad = TouchInput::Current().Script();
    const TouchInput& input = TouchInput::Current();
    auto pressA = [&](bool down) {
        down ? pad.HoldKey(KeyCode::Return) : pad.ReleaseKey(KeyCode::Return);
        down ? pad.HoldButton("Jump") : pad.ReleaseButton("Jump");
    };
    pressA(true);
    world->Step();
    EXPECT_TRUE(input.GetButtonDown("Jump")) << "no panel: A jumps";
    pressA(false);
    world->Step();

    panel->SetActive(true);
    world->Step();
    pressA(true);
    world->Step();
    EXPECT_EQ(clicks, std::vector<std::string>{"OK"});
    EXPECT_FALSE(panel->activeInHierarchy());
    EXPECT_FALSE(input.GetButton("Jump")) << "the press the panel took";
    world->RunFrames(3);
    EXPECT_FALSE(input.GetButton("Jump")) << "still down once the panel is gone: no jump";
    pressA(false);
    world->Step();
    pressA(true);
    world->Step();
    EXPECT_TRUE(input.GetButtonDown("Jump")) << "the next press jumps";
    EXPECT_EQ(clicks.size(), 1u) << "the play screen takes no Return";
}

}  // namespace
