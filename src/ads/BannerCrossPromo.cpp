/*
 * Switches the controller's panel on and off with this component; enabling may create the
 * controller, while disabling only looks for one.
 */
#include "ads/BannerCrossPromo.h"

#include "ads/AdsController.h"

namespace game {

void BannerCrossPromo::OnEnable() {
    if (AdsController* ads = AdsController::Instance()) ads->BannerCpActiveUnActive(true);
}

void BannerCrossPromo::OnDisable() {
    if (AdsController* ads = AdsController::Existing()) ads->BannerCpActiveUnActive(false);
}

}  // namespace game
