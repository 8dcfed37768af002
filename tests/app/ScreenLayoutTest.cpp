// The shipped menu and HUD as a player meets them, at the window shapes the
// game runs in (16:9, 18:9, 4:3) and the render scales the resolution scaler
// can set: every widget on screen, every control reachable where a finger
// lands, nothing the player reads or presses under an ad view that is up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameStateManager.h"
#include "hud/UIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/graphics/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchButton.h"
#include "platform/ui/TouchJoystick.h"
#include "platform/ui/TouchLookArea.h"
#include "platform/ui/UISystem.h"
#include "player/CrosshairController.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

struct WindowSize {
    int width, height;
};
const WindowSize kWindows[] = {{1280, 720}, {1600, 900}, {1920, 1080}, {1440, 720},
                               {1800, 900}, {2160, 1080}, {1024, 768}, {1600, 1200}};
const float kRenderScales[] = {0.5f, 0.75f, 1.0f};

bool Overlaps(const UIRect& a, const UIRect& b) {
    const float slack = 0.5f;
    return a.min.x < b.max.x - slack && b.min.x < a.max.x - slack && a.min.y < b.max.y - slack &&
           b.min.y < a.max.y - slack;
}

std::string Describe(const UIRect& r) {
    return "(" + std::to_string(static_cast<int>(r.min.x)) + ", " + std::to_string(static_cast<int>(r.min.y)) +
           ")-(" + std::to_string(static_cast<int>(r.max.x)) + ", " + std::to_string(static_cast<int>(r.max.y)) + ")";
}

bool IsControl(const GameObject& o) {
    return o.GetComponent<Selectable>() || o.GetComponent<TouchButton>() || o.GetComponent<TouchJoystick>();
}

// What a player presses, reads or watches: controls, non-empty texts and
// images laid out at a size of their own. Images stretched over their parent
// (full-screen fades, slider fills), clear placeholders and the look area
// that lies under the whole HUD by design are not widgets of their own.
bool IsWidget(const GameObject& o) {
    if (IsControl(o)) return true;
    if (o.GetComponent<TouchLookArea>()) return false;
    if (auto* text = o.GetComponent<Text>()) return !text->text.empty();
    auto* rect = o.GetComponent<RectTransform>();
    auto* image = o.GetComponent<Image>();
    return image && image->color.a > 0 && rect && rect->anchorMin == rect->anchorMax;
}

bool IsUnder(const GameObject* object, const GameObject* ancestor) {
    for (; object; object = object->Parent())
        if (object == ancestor) return true;
    return false;
}

class ScreenLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = testing_support::MakeWorld(testing_support::GameContentDir());
        ASSERT_NE(world->Scenes().LoadSceneNow("MainMenu"), nullptr);
        world->RunFor(1.5f);  // the menu's banner loads and shows
    }

    UISystem& ui() { return world->System<UISystem>(); }

    void SetScreen(WindowSize window, float renderScale) {
        Screen::SetWindowSize(window.width, window.height);
        Screen::SetRenderScale(renderScale);
        ui().SetScreenSize(Vector2(Screen::width(), Screen::height()));
        world->RunFrames(2);  // ad views follow the new size
    }

    // Widgets of the game's own canvases (not the ads overlay), shown or not.
    std::vector<GameObject*> Widgets(const std::string& scene) {
        std::vector<GameObject*> out;
        for (GameObject* o : world->AllObjects()) {
            if (!o->scene() || o->scene()->name != scene || !IsWidget(*o)) continue;
            auto* rect = o->GetComponent<RectTransform>();
            if (rect && rect->RootCanvas()) out.push_back(o);
        }
        return out;
    }

    // Screen rectangles of the ad views up now, with their backdrops.
    std::vector<std::pair<std::string, UIRect>> AdRects() {
        std::vector<std::pair<std::string, UIRect>> out;
        for (GameObject* o : world->AllObjects()) {
            bool ad = o->name.rfind("AdView ", 0) == 0 || o->name == "BannerBackdrop" || o->name == "NativeBackdrop";
            if (!ad || !o->activeInHierarchy()) continue;
            if (auto* rect = o->GetComponent<RectTransform>()) out.emplace_back(o->Path(), rect->GetScreenRect());
        }
        return out;
    }

    // Every widget of the scene lies on screen, shown now or later.
    void ExpectAllOnScreen(const std::string& scene, const std::string& where) {
        Vector2 screen = ui().ScreenSize();
        for (GameObject* o : Widgets(scene)) {
            UIRect r = o->GetComponent<RectTransform>()->GetScreenRect();
            EXPECT_TRUE(r.min.x >= -0.5f && r.min.y >= -0.5f && r.max.x <= screen.x + 0.5f && r.max.y <= screen.y + 0.5f)
                << where << ": '" << o->Path() << "' at " << Describe(r) << " leaves the screen";
        }
    }

    // Shown widgets (under `only`, when given) clear every ad view up now, and
    // a finger at a shown control's centre reaches that control.
    void ExpectClearOfAdsAndReachable(const std::string& scene, const std::string& where,
                                      const GameObject* only = nullptr) {
        auto ads = AdRects();
        for (GameObject* o : Widgets(scene)) {
            if (!o->activeInHierarchy() || (only && !IsUnder(o, only))) continue;
            UIRect r = o->GetComponent<RectTransform>()->GetScreenRect();
            for (const auto& [adPath, adRect] : ads)
                EXPECT_FALSE(Overlaps(r, adRect))
                    << where << ": '" << o->Path() << "' at " << Describe(r) << " is under '" << adPath << "' at "
                    << Describe(adRect);
            if (!IsControl(*o)) continue;
            GameObject* hit = ui().Raycast(r.center());
            EXPECT_TRUE(IsUnder(hit, o)) << where << ": '" << (hit ? hit->Path() : std::string("nothing"))
                                         << "' takes a touch at the centre of '" << o->Path() << "'";
        }
    }

    template <typename Check>
    void AtEverySize(Check check) {
        for (WindowSize window : kWindows)
            for (float scale : kRenderScales) {
                SetScreen(window, scale);
                check(std::to_string(window.width) + "x" + std::to_string(window.height) + " at render scale " +
                      std::to_string(scale));
            }
    }

    // Shown or not.
    GameObject& Named(const std::string& pathOrName) {
        GameObject* o = nullptr;
        for (GameObject* g : world->AllObjects())
            if (!o && (g->name == pathOrName || g->Path() == pathOrName)) o = g;
        EXPECT_NE(o, nullptr) << pathOrName;
        return *o;
    }

    std::unique_ptr<World> world;
};

TEST_F(ScreenLayoutTest, TheMainMenuFitsEveryScreenAndClearsItsBanner) {
    ASSERT_FALSE(AdRects().empty()) << "the menu shows its banner";
    AtEverySize([&](const std::string& where) {
        ExpectAllOnScreen("MainMenu", where);
        ExpectClearOfAdsAndReachable("MainMenu", where);
    });
}

TEST_F(ScreenLayoutTest, TheMenuShopOpensAndClosesFromItsButtons) {
    GameObject& weapons = Named("Weapons");
    ASSERT_TRUE(ui().Click(Named("Canvas/Shop")));
    EXPECT_TRUE(weapons.activeSelf());
    EXPECT_FALSE(Named("Character").activeSelf());
    // The open shop hides nothing the player would still read or press.
    GameObject& panel = Named("Canvas/Weapon Shop");
    AtEverySize([&](const std::string& where) {
        UIRect shop = panel.GetComponent<RectTransform>()->GetScreenRect();
        for (GameObject* o : Widgets("MainMenu")) {
            if (!o->activeInHierarchy() || IsUnder(o, &panel)) continue;
            UIRect r = o->GetComponent<RectTransform>()->GetScreenRect();
            EXPECT_FALSE(Overlaps(r, shop)) << where << ": '" << o->Path() << "' at " << Describe(r)
                                            << " is under the open shop at " << Describe(shop);
        }
    });
    ASSERT_TRUE(ui().Click(Named("Canvas/Back")));
    EXPECT_FALSE(weapons.activeSelf());
    EXPECT_TRUE(Named("Character").activeSelf());
    for (const char* back : {"Canvas/Title", "Canvas/Rate Us", "Canvas/More Games"})
        EXPECT_TRUE(Named(back).activeInHierarchy()) << back << " is back once the shop closes";
    EXPECT_TRUE(ui().Click(Named("Canvas/Shop"))) << "the shop opens again";
}

TEST_F(ScreenLayoutTest, TheMenuSlidersShowTheirValue) {
    for (const char* name : {"Music Slider", "Effects Slider"}) {
        SCOPED_TRACE(name);
        auto* slider = Named(name).GetComponent<Slider>();
        ASSERT_NE(slider, nullptr);
        RectTransform* fill = slider->fillRect.Get();
        RectTransform* handle = slider->handleRect.Get();
        ASSERT_TRUE(fill && handle) << "a player sees the value and has something to grab";
        slider->SetValue(slider->minValue + (slider->maxValue - slider->minValue) * 0.5f);
        world->Step();
        UIRect track = slider->GetComponent<RectTransform>()->GetScreenRect();
        UIRect filled = fill->GetScreenRect();
        UIRect knob = handle->GetScreenRect();
        EXPECT_NEAR(filled.width(), track.width() * 0.5f, track.width() * 0.06f);
        EXPECT_NEAR(knob.center().x, track.min.x + track.width() * 0.5f, track.width() * 0.06f);
        bool fillDrawn = false, knobDrawn = false;
        for (const UIDrawItem& item : ui().CollectDrawItems()) {
            fillDrawn |= item.object == &fill->gameObject();
            knobDrawn |= item.object == &handle->gameObject();
        }
        EXPECT_TRUE(fillDrawn && knobDrawn);
    }
}

TEST_F(ScreenLayoutTest, TheHudFitsEveryScreenAndClearsTheBannerAndTheMediumRectangle) {
    // Into play the way a player comes: the menu's banner stays up.
    ASSERT_NE(world->Scenes().LoadSceneNow("Play"), nullptr);
    world->RunFor(1.5f);
    ASSERT_FALSE(AdRects().empty()) << "the banner stays up in play";
    game::UIManager* hud = game::UIManager::Instance();
    ASSERT_NE(hud, nullptr);
    hud->ShowMissionPopUp("Reach the marker");
    world->RunFor(1);
    AtEverySize([&](const std::string& where) {
        ExpectAllOnScreen("Play", where);
        ExpectClearOfAdsAndReachable("Play", where);
    });

    // Paused, the medium rectangle replaces the banner beside the pause panel.
    SetScreen({1920, 1080}, 0.75f);
    ASSERT_TRUE(ui().Click(Named("HUD/Pause")));
    GameObject* panel = hud->pausePanel.Get();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(world->RunUntil([&] { return panel->activeInHierarchy(); }, 10));
    // Paused, game time all but stops: wait in real time, as the ads do, until
    // the pause's interstitial has closed and the medium rectangle is up.
    world->RunUntil([&] {
        bool mrecUp = false;
        for (const auto& [path, rect] : AdRects()) mrecUp |= path.find("mrec") != std::string::npos;
        return mrecUp && !world->Find("AdsSdkOverlay/FullscreenAd");
    }, 30);
    bool mrec = false;
    for (const auto& [path, rect] : AdRects()) mrec |= path.find("mrec") != std::string::npos;
    ASSERT_TRUE(mrec) << "the pause panel shows the medium rectangle";
    AtEverySize([&](const std::string& where) { ExpectClearOfAdsAndReachable("Play", where + ", paused", panel); });
}

TEST_F(ScreenLayoutTest, TheFirstRunHintAndTheCrosshairCoverNoOtherWidget) {
    ASSERT_NE(world->Scenes().LoadSceneNow("Play"), nullptr);
    world->RunFor(1.5f);
    game::UIManager* hud = game::UIManager::Instance();
    ASSERT_NE(hud, nullptr);
    GameObject* hint = hud->loadingPanel ? &hud->loadingPanel->gameObject() : nullptr;
    GameObject* crosshair = hud->cursor.Get();
    ASSERT_TRUE(hint && crosshair);
    ASSERT_TRUE(hint->activeInHierarchy()) << "a fresh profile is a first run";
    // Aimed, at its widest.
    crosshair->SetActive(true);
    auto* frame = crosshair->GetComponent<RectTransform>();
    auto* spread = crosshair->GetComponent<game::CrosshairController>();
    ASSERT_TRUE(frame && spread);
    frame->sizeDelta = Vector2(spread->maxSpread, spread->maxSpread);
    AtEverySize([&](const std::string& where) {
        Vector2 centre = ui().ScreenSize() * 0.5f;
        UIRect hintRect = hint->GetComponent<RectTransform>()->GetScreenRect();
        EXPECT_FALSE(hintRect.Contains(centre)) << where << ": the hint at " << Describe(hintRect)
                                                << " covers the screen centre";
        for (GameObject* cover : {hint, crosshair}) {
            UIRect c = cover->GetComponent<RectTransform>()->GetScreenRect();
            for (GameObject* o : Widgets("Play")) {
                if (!o->activeInHierarchy() || IsUnder(o, cover) || IsUnder(cover, o)) continue;
                UIRect r = o->GetComponent<RectTransform>()->GetScreenRect();
                EXPECT_FALSE(Overlaps(r, c)) << where << ": '" << o->Path() << "' at " << Describe(r) << " is under '"
                                             << cover->Path() << "' at " << Describe(c);
            }
        }
    });
}

TEST_F(ScreenLayoutTest, CloseShopHidesTheInPlayShopAndResumes) {
    ASSERT_NE(world->Scenes().LoadSceneNow("Play"), nullptr);
    world->RunFor(1.5f);
    GameObject* shop = game::UIManager::Instance()->shopCanvas.Get();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(ui().Click(Named("HUD/Shop Button")));
    EXPECT_TRUE(shop->activeInHierarchy());
    EXPECT_LT(world->clock.timeScale, 0.001f);
    ASSERT_TRUE(ui().Click(Named("Close Shop")));
    world->Step();
    EXPECT_FALSE(shop->activeInHierarchy());
    EXPECT_FLOAT_EQ(world->clock.timeScale, 1);
}

}  // namespace
