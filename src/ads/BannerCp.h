#pragma once
// A cross-promotion carousel: while enabled it hides the ad manager's banner
// and shows the promoted apps one after another, 3 s of real time each,
// wrapping round (a single entry stays up). Disabling it stops the carousel;
// the banner stays hidden until something shows it again. Its button opens
// the store address of the app on show.
#include <vector>

#include "ads/BannerData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

namespace engine {
class Image;
}

namespace game {

class BannerCp : public engine::Component {
public:
    std::vector<BannerData> banner;
    engine::Ref<engine::Image> cptitle;
    engine::Ref<engine::Image> Image1, Image2, Image3;
    int cpcount = 0;

    void OnEnable() override;
    void OnDisable() override;

    void GameOpenLink();
    engine::Sequence CpBannerActive();

private:
    void ShowEntry(const BannerData& entry);
};

}  // namespace game
