#include "ads/RegisterAds.h"

#include "ads/AdData.h"
#include "ads/AdsController.h"
#include "ads/AnalyticsHandler.h"
#include "ads/BannerCp.h"
#include "ads/BannerCrossPromo.h"
#include "ads/BannerData.h"
#include "ads/BannerRandom.h"
#include "ads/InitializeAds.h"
#include "ads/InterstitalAdsLevelWin.h"
#include "ads/NativeBanner.h"
#include "ads/WatchVideo.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace game {

void RegisterAdsComponents(engine::TypeRegistry& registry) {
    registry.Register<AdsController>("AdsController")
        .Field("SdkKey", &AdsController::SdkKey)
        .Field("BannerID", &AdsController::BannerID)
        .Field("NativeBannerID", &AdsController::NativeBannerID)
        .Field("InterstitialID", &AdsController::InterstitialID)
        .Field("RewardedVideoID", &AdsController::RewardedVideoID)
        .Field("_BannerPostions", &AdsController::_BannerPostions)
        .Field("_NativeBannerPostions", &AdsController::_NativeBannerPostions)
        .Field("_LoadingScreen", &AdsController::_LoadingScreen)
        .Field("_nativeLeftSpace", &AdsController::_nativeLeftSpace)
        .Field("_nativeRightSpace", &AdsController::_nativeRightSpace)
        .Field("_bannerLeftSpace", &AdsController::_bannerLeftSpace)
        .Field("_bannerCenterSpace", &AdsController::_bannerCenterSpace)
        .Field("_bannerRightSpace", &AdsController::_bannerRightSpace)
        .Field("_bannerCp", &AdsController::_bannerCp)
        .Field("OnUserEarnedRewardEvent", &AdsController::OnUserEarnedRewardEvent)
        .Field("tex", &AdsController::tex)
        .Field("retryAttempt", &AdsController::retryAttempt)
        .Field("showBannerAdBG", &AdsController::showBannerAdBG)
        .Field("showNativeAdBG", &AdsController::showNativeAdBG)
        .Field("height", &AdsController::height)
        .Field("width", &AdsController::width)
        .Field("Native_height", &AdsController::Native_height)
        .Field("Native_width", &AdsController::Native_width)
        .Field("heightPadding", &AdsController::heightPadding)
        .Field("widthPadding", &AdsController::widthPadding)
        .Operation("Initialize", &AdsController::Initialize)
        .Operation("ShowBanner", &AdsController::ShowBanner)
        .Operation("HideBanner", &AdsController::HideBanner)
        .Operation("ShowBannerNative", &AdsController::ShowBannerNative)
        .Operation("HideBannerNative", &AdsController::HideBannerNative)
        .Operation("ActiveNativeBannerSpace", &AdsController::ActiveNativeBannerSpace)
        .Operation("UnActiveNativeBannerSpace", &AdsController::UnActiveNativeBannerSpace)
        .Operation("UnActiveAllBannerSpace", &AdsController::UnActiveAllBannerSpace)
        .Operation("ShowBlackBG", &AdsController::ShowBlackBG)
        .Operation("HideBlackBG", &AdsController::HideBlackBG)
        .Operation("ShowNativeBG", &AdsController::ShowNativeBG)
        .Operation("HideNativeBG", &AdsController::HideNativeBG)
        .Operation("BannerCpActiveUnActive", &AdsController::BannerCpActiveUnActive)
        .Operation("LoadInterstitial", &AdsController::LoadInterstitial)
        .Operation("ShowInterstitial", &AdsController::ShowInterstitial)
        .Operation("LoadRewardedAd", &AdsController::LoadRewardedAd)
        .Operation("ShowRewaredVideo", &AdsController::ShowRewaredVideo)
        .Operation("ActiveUnActiveLoadingScreen", &AdsController::ActiveUnActiveLoadingScreen);

    registry.Register<WatchVideo>("WatchVideo")
        .Field("WatchVideoButton", &WatchVideo::WatchVideoButton)
        .Field("RewardFunction", &WatchVideo::RewardFunction)
        .Operation("ShowWatchVideo", &WatchVideo::ShowWatchVideo);

    registry.Register<InitializeAds>("InitializeAds");

    registry.Register<InterstitalAdsLevelWin>("InterstitalAdsLevelWin")
        .Field("waittime", &InterstitalAdsLevelWin::waittime)
        .Field("btns", &InterstitalAdsLevelWin::btns)
        .Field("nativeadsload", &InterstitalAdsLevelWin::nativeadsload)
        .Operation("CompletAdsWin", &InterstitalAdsLevelWin::CompletAdsWin)
        .Operation("ButtonsIntreactableFalseorTrue", &InterstitalAdsLevelWin::ButtonsIntreactableFalseorTrue);

    registry.Register<NativeBanner>("NativeBanner").Field("bottomright", &NativeBanner::bottomright);

    registry.Register<BannerCrossPromo>("BannerCrossPromo");

    registry.Struct<BannerData>("BannerData")
        .Field("gamelink", &BannerData::gamelink)
        .Field("gamebg", &BannerData::gamebg)
        .Field("Image1", &BannerData::Image1)
        .Field("Image2", &BannerData::Image2)
        .Field("Image3", &BannerData::Image3);
    registry.Register<BannerCp>("BannerCp")
        .Field("banner", &BannerCp::banner)
        .Field("cptitle", &BannerCp::cptitle)
        .Field("Image1", &BannerCp::Image1)
        .Field("Image2", &BannerCp::Image2)
        .Field("Image3", &BannerCp::Image3)
        .Field("cpcount", &BannerCp::cpcount)
        .Operation("GameOpenLink", &BannerCp::GameOpenLink);

    registry.Struct<AdData>("AdData")
        .Field("NativeAD", &AdData::NativeAD)
        .Field("ADPackageName", &AdData::ADPackageName);
    registry.Register<BannerRandom>("BannerRandom")
        .Field("Ads", &BannerRandom::Ads)
        .Field("randFlag", &BannerRandom::randFlag)
        .Field("rand", &BannerRandom::rand)
        .Operation("RateLinks", &BannerRandom::RateLinks);

    registry.Register<AnalyticsHandler>("AnalyticsHandler")
        .Field("isAnalyticsEnabled", &AnalyticsHandler::isAnalyticsEnabled)
        .Operation("InitAnalytics", &AnalyticsHandler::InitAnalytics)
        .Operation("_SendEvents", &AnalyticsHandler::_SendEvents);
}

}  // namespace game
