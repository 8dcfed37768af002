#pragma once
// Records the ads SDK hands to its event handlers.
#include <cstdint>
#include <string>

namespace ads {

enum class AdFormat : int32_t { Banner = 0, MRec = 1, Interstitial = 2, Rewarded = 3 };

// Why a load or a show failed. Values are the stand-in's own, chosen to read
// like the network's (204 is "no fill" in every ad network's vocabulary).
enum class AdErrorCode : int32_t {
    NoFill = 204,
    NoNetwork = -1009,
    NotInitialized = -5601,
    InvalidAdUnit = -5602,
    FullscreenAdAlreadyShowing = -23,
    FullscreenAdNotReady = -24,
};

struct AdInfo {
    std::string adUnitIdentifier;
    std::string format;        // "BANNER", "MREC", "INTER", "REWARDED"
    std::string networkName = "Stand-in";
    double revenue = 0;        // per impression, in the account's currency
};

struct AdError {
    AdErrorCode code = AdErrorCode::NoFill;
    std::string message;
};

struct AdReward {
    std::string label = "coins";
    int amount = 1;
};

}  // namespace ads
