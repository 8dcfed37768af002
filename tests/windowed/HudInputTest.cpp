// Mouse presses from SDL reach the HUD of the windowed fixture scene through
// TouchInput and the UI system, as a player's clicks would.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/engine/SceneManager.h"
#include "platform/input/TouchInput.h"
#include "platform/input/sdl/SdlInputDevice.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UISystem.h"
#include "support/TestWorld.h"

using engine::Vector2;

namespace {

// Positions are in window units and lose their fraction in the cast. Every type except
// SDL_MOUSEMOTION is filled in as a left button event.
SDL_Event Mouse(Uint32 type, Vector2 at) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = static_cast<Sint32>(at.x);
        e.motion.y = static_cast<Sint32>(at.y);
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<Sint32>(at.x);
        e.button.y = static_cast<Sint32>(at.y);
    }
    return e;
}

class HudInputTest : public ::testing::Test {
protected:
    std::unique_ptr<engine::World> world =
        testing_support::MakeWorld(std::filesystem::path(CITY_WINDOWED_CONTENT_DIR));
    engine::UISystem& ui = world->System<engine::UISystem>();
    engine::TouchInput& input = world->System<engine::TouchInput>();
    // Only Fight is bound to the left mouse button here, so when a test sees Aim held, it came
    // through the HUD and not from this mapping.
    render::InputMapping mapping = [] {
        render::InputMapping m;
        m.buttons.push_back({"Fight", {}, {SDL_BUTTON_LEFT}, {}});
        return m;
    }();
    // Declared after world so that it is destroyed first, since it is built on a reference to that
    // world.
    std::unique_ptr<render::SdlInputDevice> device;

    void SetUp() override {
        ASSERT_NE(world->Scenes().LoadSceneNow("WindowedCheck"), nullptr);
        world->Step();
        device = std::make_unique<render::SdlInputDevice>(*world, mapping,
                                                          [this](Vector2 p) { return ui.IsPointerOverUI(p); });
        // A window half the size of the screen the UI lays out for.
        device->SetViewport(960, 540, 1920, 1080);
    }
    // GetScreenRect answers in the 1920 x 1080 screen, while the events carry 960 x 540 window
    // units. Adding the corners and halving gives the centre, and halving again scales it to the
    // window: x from 1600 to 1800 gives 3400 * 0.25 = 850.
    Vector2 WindowCentreOf(const char* path) {
        engine::UIRect r = world->Find(path)->GetComponent<engine::RectTransform>()->GetScreenRect();
        return (r.min + r.max) * 0.25f;
    }
    void Send(const SDL_Event& e) { device->HandleEvent(e, false, false); }
};

}  // namespace

TEST_F(HudInputTest, AClickOnAnOnScreenButtonHoldsItsButtonAndNothingBehind) {
    Vector2 fire = WindowCentreOf("HUD/Fire");
    Send(Mouse(SDL_MOUSEBUTTONDOWN, fire));
    world->Step();
    EXPECT_TRUE(input.GetButton("Aim")) << "the on-screen fire button holds Aim";
    EXPECT_FALSE(input.GetButton("Fight")) << "the click was the HUD's";
    Send(Mouse(SDL_MOUSEBUTTONUP, fire));
    world->Step();
    EXPECT_FALSE(input.GetButton("Aim"));

    // This scales to (960, 600) on the screen, a spot the fixture's HUD must leave free for Fight
    // to be pressed.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, Vector2(480, 300)));
    world->Step();
    EXPECT_TRUE(input.GetButton("Fight")) << "a click on the 3D view punches";
    EXPECT_FALSE(input.GetButton("Aim"));
    Send(Mouse(SDL_MOUSEBUTTONUP, Vector2(480, 300)));
}

TEST_F(HudInputTest, DraggingASliderMovesItsValue) {
    auto* slider = world->Find("HUD/Sound")->GetComponent<engine::Slider>();
    ASSERT_NE(slider, nullptr);
    engine::UIRect r = world->Find("HUD/Sound")->GetComponent<engine::RectTransform>()->GetScreenRect();
    // Halved to window units, then moved 2 units in from each end so that both points lie within
    // the slider. The 0.1 and 0.9 limits below leave room for that inset.
    Vector2 left(r.min.x * 0.5f + 2, (r.min.y + r.max.y) * 0.25f);
    Vector2 right(r.max.x * 0.5f - 2, left.y);
    Send(Mouse(SDL_MOUSEBUTTONDOWN, left));
    world->Step();
    EXPECT_LT(slider->value(), 0.1f);
    // No release has been sent, so this motion continues the drag begun at the left end.
    Send(Mouse(SDL_MOUSEMOTION, right));
    world->Step();
    EXPECT_GT(slider->value(), 0.9f);
    Send(Mouse(SDL_MOUSEBUTTONUP, right));
    world->Step();
    EXPECT_FALSE(input.GetButton("Fight")) << "dragging the slider never punched";
}
