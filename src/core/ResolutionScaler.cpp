#include "core/ResolutionScaler.h"

#include "platform/engine/Singleton.h"
#include "platform/engine/World.h"
#include "platform/graphics/Screen.h"

namespace game {

using namespace engine;

ResolutionScaler* ResolutionScaler::instance() { return Singleton<ResolutionScaler>::Instance(); }

void ResolutionScaler::Awake() {
    if (!Singleton<ResolutionScaler>::Instance()) {
        defaultResolutionWidth = static_cast<float>(Screen::windowWidth());
        defaultResolutionHeight = static_cast<float>(Screen::windowHeight());
        Singleton<ResolutionScaler>::Claim(*this);
        Screen::SetResolution(static_cast<int>(defaultResolutionWidth * resolutionScale),
                              static_cast<int>(defaultResolutionHeight * resolutionScale), true);
        Screen::SetTargetFrameRate(targetFramRate);
    }
    world().KeepAcrossLoads(&gameObject());
}

// Scales the recorded size, not the current one, so calls do not compound: 0.5 twice on 1920 gives
// 960 both times. Fractions are cut off. Call it on the scaler that instance() returns, because
// one that woke later has not recorded a size.
void ResolutionScaler::SetResolutionCustom(float scale) {
    currentResolutionWidth = static_cast<float>(static_cast<int>(defaultResolutionWidth * scale));
    currentResolutionHeight = static_cast<float>(static_cast<int>(defaultResolutionHeight * scale));
    Screen::SetResolution(static_cast<int>(currentResolutionWidth), static_cast<int>(currentResolutionHeight), true);
}

}  // namespace game
