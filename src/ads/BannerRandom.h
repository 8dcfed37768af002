#pragma once
// A cross-promotion banner showing one promoted app picked at random on its
// own image each time it is enabled; with randFlag it picks again every 3 s
// of real time (the same app may come up twice). Its button opens the store
// page of the app on show: the ads.storePageUrl setting followed by the
// package identifier, which must be a plain package name.
#include <vector>

#include "ads/AdData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

namespace game {

class BannerRandom : public engine::Component {
public:
    std::vector<AdData> Ads;
    bool randFlag = false;
    int rand = 0;

    void OnEnable() override;
    void OnDisable() override;

    void RateLinks();
    engine::Sequence ChangeBanner();

    // Letters, digits, '.' and '_' only, so it cannot change the address it is appended to.
    static bool IsPackageName(const std::string& name);

private:
    void Pick();
};

}  // namespace game
