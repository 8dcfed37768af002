/*
 * Calls Instance() in Awake for its side effect of making a controller.
 */
#include "ads/InitializeAds.h"

#include "ads/AdsController.h"

namespace game {

void InitializeAds::Awake() {
    if (AdsController* ads = AdsController::Instance()) ads->Initialize();
}

}  // namespace game
