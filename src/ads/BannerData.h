#pragma once
// One promoted app of the cross-promotion carousel. `gamelink` names the
// setting that holds the app's store address (addresses are per-build
// settings, e.g. "ads.promoLinks.busSim"); the pictures are sprite names.
#include <string>

namespace game {

struct BannerData {
    std::string gamelink;
    std::string gamebg;
    std::string Image1, Image2, Image3;
};

}  // namespace game
