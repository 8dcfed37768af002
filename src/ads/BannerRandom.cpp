#include "ads/BannerRandom.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"

using namespace engine;

namespace game {

void BannerRandom::OnEnable() {
    if (Ads.empty()) {
        Log::Warning("BannerRandom on '" + gameObject().name + "': no promoted apps to show");
        return;
    }
    Pick();
    if (randFlag) StartSequence("ChangeBanner", ChangeBanner());
}

void BannerRandom::OnDisable() { StopAllSequences(); }

void BannerRandom::Pick() {
    rand = world().random.Range(0, static_cast<int>(Ads.size()));
    if (Image* image = GetComponent<Image>()) image->sprite = Ads[static_cast<size_t>(rand)].NativeAD;
}

Sequence BannerRandom::ChangeBanner() {
    while (!Ads.empty()) {
        co_await RealSeconds(3);
        Pick();
    }
}

bool BannerRandom::IsPackageName(const std::string& name) {
    // An empty name is refused, since it would open the bare store address.
    if (name.empty()) return false;
    // The ranges are plain ASCII and ignore the locale: "com.a_b1" passes, while "a/b" and "a&b"
    // fail at their second character.
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_'))
            return false;
    return true;
}

void BannerRandom::RateLinks() {
    if (rand < 0 || rand >= static_cast<int>(Ads.size())) {
        Log::Warning("BannerRandom.RateLinks on '" + gameObject().name + "': no promoted app at index " +
                     std::to_string(rand));
        return;
    }
    const std::string& package = Ads[static_cast<size_t>(rand)].ADPackageName;
    if (!IsPackageName(package)) {
        Log::Error("BannerRandom.RateLinks on '" + gameObject().name + "': '" + package +
                   "' is not a package identifier");
        return;
    }
    std::string store = world().settings.GetString("ads.storePageUrl");
    if (store.empty()) {
        Log::Error("BannerRandom.RateLinks: the setting ads.storePageUrl is not set");
        return;
    }
    Application::OpenURL(store + package);
}

}  // namespace game
