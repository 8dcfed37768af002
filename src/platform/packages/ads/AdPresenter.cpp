#include "platform/packages/ads/AdPresenter.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/graphics/Screen.h"
#include "platform/packages/ads/AdsSdk.h"
#include "platform/packages/ads/DeviceQueries.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

using namespace engine;

namespace ads {
namespace {

// Above every game canvas.
constexpr int kOverlaySortingOrder = 32000;

// The size is added to the span of the anchors: {0, 0} to {1, 1} with size {0, 0} covers the
// parent, while equal anchors make it the widget's own size.
GameObject* MakeWidget(World& world, const std::string& name, GameObject& parent, Vector2 anchorMin, Vector2 anchorMax,
                       Vector2 pivot, Vector2 size) {
    GameObject* object = world.CreateGameObject(name, parent.scene());
    object->transform().SetParent(&parent.transform(), false);
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->pivot = pivot;
    rect->sizeDelta = size;
    return object;
}

Text* AddText(GameObject& object, const std::string& text, int size) {
    auto* t = object.AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = Text::Anchor::MiddleCenter;
    t->color = Color{1, 1, 1, 1};
    // Labels must not catch the taps meant for the button they lie on.
    t->raycastTarget = false;
    return t;
}

// Anchor (and pivot) of a view position; 3 is the middle, 4 and 5 its sides.
Vector2 AnchorOf(int32_t position) {
    // Indexed by position, so the order follows the enumerators; y is 1 at the top. BottomCenter,
    // 7, gives {0.5, 0}, which is also the fallback for an invalid position.
    static const Vector2 anchors[] = {{0, 1},   {0.5f, 1},   {1, 1},   {0.5f, 0.5f}, {0, 0.5f},
                                      {1, 0.5f}, {0, 0},     {0.5f, 0}, {1, 0}};
    return IsValidPosition(position) ? anchors[position] : Vector2(0.5f, 0);
}

}  // namespace

AdPresenter::AdPresenter(World& w) : world(w) {}

float AdPresenter::UiPixelsPerDevicePixel(const World& world) {
    const UISystem* ui = world.FindSystem<UISystem>();
    int window = Screen::windowWidth();
    if (!ui || window <= 0 || !(ui->ScreenSize().x > 0)) return 1.0f;
    return ui->ScreenSize().x / static_cast<float>(window);
}

GameObject* AdPresenter::ViewStrip(const std::string& adUnitId) const {
    auto it = strips.find(adUnitId);
    return it == strips.end() ? nullptr : it->second.Get();
}

GameObject* AdPresenter::EnsureOverlay(AdsSdk& sdk) {
    if (GameObject* existing = root.Get()) return existing;
    GameObject* overlay = world.CreateGameObject("AdsSdkOverlay", &world.Scenes().PersistentScene());
    auto* canvas = overlay->AddComponent<Canvas>();
    canvas->uiScaleMode = Canvas::ScaleMode::ConstantPixelSize;
    canvas->scaleFactor = UiPixelsPerDevicePixel(world);
    canvas->sortingOrder = kOverlaySortingOrder;
    root = overlay;

    GameObject* panel = MakeWidget(world, "FullscreenAd", *overlay, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    auto* background = panel->AddComponent<Image>();
    background->color = Color{0.05f, 0.05f, 0.08f, 0.97f};
    panel->AddComponent<Button>()->onClick.AddListener([&sdk] { sdk.ClickFullscreenAd(); });
    GameObject* titleObject = MakeWidget(world, "Title", *panel, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 120});
    title = AddText(*titleObject, "", 56);
    GameObject* countdownObject = MakeWidget(world, "Countdown", *panel, {0, 0}, {1, 0}, {0.5f, 0}, {0, 120});
    countdown = AddText(*countdownObject, "", 40);
    GameObject* close = MakeWidget(world, "Close", *panel, {1, 1}, {1, 1}, {1, 1}, {120, 120});
    close->AddComponent<Image>()->color = Color{0.3f, 0.3f, 0.32f, 1};
    close->AddComponent<Button>()->onClick.AddListener([&sdk] { sdk.CloseFullscreenAd(); });
    GameObject* cross = MakeWidget(world, "Label", *close, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    AddText(*cross, "X", 56);
    closeButton = close;
    fullscreen = panel;
    panel->SetActive(false);
    return overlay;
}

GameObject* AdPresenter::MakeStrip(AdsSdk& sdk, const std::string& adUnitId) {
    GameObject* overlay = EnsureOverlay(sdk);
    // The zero size and bottom anchor hold only until Sync sets the real rectangle in the same
    // pass.
    GameObject* strip = MakeWidget(world, "AdView " + adUnitId, *overlay, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 0});
    strip->AddComponent<Image>()->color = Color{0.16f, 0.2f, 0.3f, 1};
    strip->AddComponent<Button>()->onClick.AddListener([&sdk, adUnitId] { sdk.ClickAdView(adUnitId); });
    GameObject* label = MakeWidget(world, "Label", *strip, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    AddText(*label, "Ad", 28);
    // The fullscreen panel stays on top of every strip.
    if (GameObject* panel = fullscreen.Get()) panel->transform().SetAsLastSibling();
    strips[adUnitId] = strip;
    return strip;
}

void AdPresenter::Sync(AdsSdk& sdk) {
    const AdsSdk::ShownAd* shown = sdk.Shown();
    if (!root && !shown) {
        bool anyVisible = false;
        for (const AdsSdk::ViewState* view : sdk.Views()) anyVisible |= view->visible && view->loaded;
        if (!anyVisible) return;
    }
    if (auto* canvas = root ? root->GetComponent<Canvas>() : nullptr) canvas->scaleFactor = UiPixelsPerDevicePixel(world);
    for (const AdsSdk::ViewState* view : sdk.Views()) {
        bool show = view->visible && view->loaded;
        GameObject* strip = ViewStrip(view->adUnitId);
        if (!strip) {
            if (!show) continue;
            strip = MakeStrip(sdk, view->adUnitId);
            laidOutAt.erase(view->adUnitId);
        }
        auto laidOut = laidOutAt.find(view->adUnitId);
        const bool showing = show && !strip->activeSelf();
        if (laidOut == laidOutAt.end() || laidOut->second != view->position || showing) {
            if (auto* rect = strip->GetComponent<RectTransform>()) {
                const float density = DeviceQueries::ScreenDensity(world.settings);
                Vector2 anchor = AnchorOf(view->position);
                rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
                rect->anchoredPosition = {0, 0};
                rect->sizeDelta = {view->widthDp * density, view->heightDp * density};
            }
            laidOutAt[view->adUnitId] = view->position;
        }
        if (strip->activeSelf() != show) strip->SetActive(show);
    }

    if (!EnsureOverlay(sdk)) return;
    GameObject* panel = fullscreen.Get();
    if (!panel) return;
    if (!shown) {
        if (panel->activeSelf()) panel->SetActive(false);
        return;
    }
    bool rewarded = shown->format == AdFormat::Rewarded;
    if (shown->serial != shownSerial) {
        shownSerial = shown->serial;
        if (Text* t = title.Get()) t->text = rewarded ? "Rewarded video" : "Advertisement";
    }
    if (!panel->activeSelf()) panel->SetActive(true);
    if (Text* t = countdown.Get()) {
        int seconds = static_cast<int>(std::ceil(sdk.CountdownRemaining()));
        std::string text = shown->countdownDone ? std::string("Tap X to close")
                           : rewarded           ? "Reward in " + std::to_string(seconds) + " s"
                                                : "Ad ends in " + std::to_string(seconds) + " s";
        if (t->text != text) t->text = text;
    }
}

}  // namespace ads
