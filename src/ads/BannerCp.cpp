#include "ads/BannerCp.h"

#include "ads/AdsController.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"

using namespace engine;

namespace game {
namespace {

void SetSprite(const Ref<Image>& image, const std::string& sprite) {
    // An unset image is skipped, so a layout may leave some of the four out.
    if (Image* i = image.Get()) i->sprite = sprite;
}

}  // namespace

void BannerCp::OnEnable() {
    cpcount = 0;
    if (AdsController* ads = AdsController::Existing()) ads->HideBanner();
    StartSequence("CpBannerActive", CpBannerActive());
}

void BannerCp::OnDisable() { StopAllSequences(); }

void BannerCp::ShowEntry(const BannerData& entry) {
    SetSprite(cptitle, entry.gamebg);
    SetSprite(Image1, entry.Image1);
    SetSprite(Image2, entry.Image2);
    SetSprite(Image3, entry.Image3);
}

Sequence BannerCp::CpBannerActive() {
    if (banner.empty()) {
        Log::Warning("BannerCp on '" + gameObject().name + "': no promoted apps to show");
        co_return;
    }
    while (true) {
        if (cpcount < 0 || cpcount >= static_cast<int>(banner.size())) cpcount = 0;
        ShowEntry(banner[static_cast<size_t>(cpcount)]);
        co_await RealSeconds(3);
        cpcount += 1;
        if (cpcount > static_cast<int>(banner.size()) - 1) cpcount = 0;
    }
}

void BannerCp::GameOpenLink() {
    if (cpcount < 0 || cpcount >= static_cast<int>(banner.size())) {
        Log::Warning("BannerCp.GameOpenLink on '" + gameObject().name + "': no promoted app at index " +
                     std::to_string(cpcount));
        return;
    }
    const std::string& key = banner[static_cast<size_t>(cpcount)].gamelink;
    // gamelink is a settings key, not an address; an empty or unknown key logs an error and opens
    // nothing.
    if (key.empty() || !world().settings.Has(key)) {
        Log::Error("BannerCp.GameOpenLink on '" + gameObject().name + "': no setting '" + key +
                   "' holds the promoted app's address");
        return;
    }
    Application::OpenURL(world().settings.GetString(key));
}

}  // namespace game
