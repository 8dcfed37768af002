#pragma once
// What the player sees of the ads stand-in: an overlay canvas (above every
// game canvas, in screen pixels) holding a strip for each loaded, visible
// banner or medium rectangle at its position, and, while a full-screen ad is
// up, a panel covering the screen with its countdown and a close button.
// Views are sized in device pixels (dp x density), as the ad network's SDK
// draws them over the game's surface, so the resolution scaler's render scale
// never changes how much of the screen an ad covers.
// Widgets are ordinary UI objects in the scene that survives loads, so the
// renderer draws them windowed and scripts can click them headless
// (UISystem::Click); taps on a strip or the panel count as ad clicks. The
// overlay is created the first time there is something to show.
#include <map>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace ads {

class AdsSdk;

class AdPresenter {
public:
    explicit AdPresenter(engine::World& world);

    // Brings the widgets in line with the SDK's views and shown ad; cheap when
    // nothing changed.
    void Sync(AdsSdk& sdk);

    // UI pixels per device (window) pixel: the render scale windowed, 1 headless
    // unless a test gives the UI another size than the window.
    static float UiPixelsPerDevicePixel(const engine::World& world);

    // The overlay's objects, for tools and tests; null until created.
    engine::GameObject* Overlay() const { return root.Get(); }
    engine::GameObject* ViewStrip(const std::string& adUnitId) const;
    engine::GameObject* FullscreenPanel() const { return fullscreen.Get(); }
    engine::GameObject* CloseButton() const { return closeButton.Get(); }
    const engine::Text* CountdownText() const { return countdown.Get(); }

private:
    engine::GameObject* EnsureOverlay(AdsSdk& sdk);
    engine::GameObject* MakeStrip(AdsSdk& sdk, const std::string& adUnitId);

    engine::World& world;
    engine::Ref<engine::GameObject> root, fullscreen, closeButton;
    engine::Ref<engine::Text> title, countdown;
    std::map<std::string, engine::Ref<engine::GameObject>> strips;
    // Where each strip was last laid out (a position code); a strip is laid
    // out again only when shown anew or moved, so a steady frame reads no setting.
    std::map<std::string, int32_t> laidOutAt;
    uint64_t shownSerial = 0;
};

}  // namespace ads
