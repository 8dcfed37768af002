/*
 * Shows and hides the controller's medium rectangle with the panel; bottomright is read at each
 * enable, so a later change waits for the next one.
 */
#include "ads/NativeBanner.h"

#include "ads/AdsController.h"

namespace game {

void NativeBanner::OnEnable() {
    if (AdsController* ads = AdsController::Existing())
        ads->ShowBannerNative(bottomright ? ads::AdViewPosition::BottomRight : ads::AdViewPosition::BottomLeft);
}

void NativeBanner::OnDisable() {
    if (AdsController* ads = AdsController::Existing()) ads->HideBannerNative();
}

}  // namespace game
