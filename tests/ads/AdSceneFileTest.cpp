#include <gtest/gtest.h>

#include <filesystem>

#include "AdsTestWorld.h"
#include "ads/AdsController.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"
#include "platform/packages/ads/AdsSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UISystem.h"

using namespace engine;
using game::AdsController;

// The placements wired as a designer would, through a scene file and event lists.
TEST(AdSceneFileTest, PlacementsWorkFromASceneFile) {
    auto world = adstest::MakeAdsWorld();
    auto file = std::filesystem::path(CITY_TEST_DATA_DIR) / "ads" / "AdPlacementsScene.json";
    Result<nlohmann::json> read = SceneLoader::ReadJsonFile(file);
    ASSERT_TRUE(read.ok()) << read.ErrorText();
    LoadResult result = SceneLoader::BuildScene(*world, world->Scenes().EnsureActiveScene(), read.value, file.string());
    ASSERT_TRUE(result.ok()) << result.ErrorText();
    world->RunFrames(3);
    AdsController* ads = AdsController::Instance();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->gameObject().name, "Ads") << "the placed controller, not a new one";
    auto& sdk = world->System<ads::AdsSdk>();
    ASSERT_TRUE(ads->isRewaredVideo());

    // A player's tap on the button plays the video; its reward entry runs at the end.
    ASSERT_TRUE(world->System<UISystem>().Click(*world->Find("Hud/WatchForCoins")));
    Image* marker = world->Find("Hud/RewardMarker")->GetComponent<Image>();
    ASSERT_TRUE(world->RunUntil([&] { return marker->color.a < 1; }, 10));
    EXPECT_FLOAT_EQ(marker->color.a, 0.25f);

    // The result panel opens while paused: 1 + 2 + 2 s locked, then its list swaps in the medium rectangle.
    world->clock.timeScale = 0.00001f;
    Transform& hud = world->Find("Hud")->transform();
    GameObject& panel = hud.Find("LevelComplete")->gameObject();
    Button* next = hud.Find("LevelComplete/Next")->gameObject().GetComponent<Button>();
    Button* home = hud.Find("LevelComplete/Home")->gameObject().GetComponent<Button>();
    float opened = world->clock.unscaledTime;
    panel.SetActive(true);
    EXPECT_FALSE(next->interactable);
    ASSERT_TRUE(world->RunUntil([&] { return next->interactable; }, 10));
    EXPECT_NEAR(world->clock.unscaledTime - opened, 5, 0.05f);
    EXPECT_TRUE(home->interactable);
    const auto* mrec = sdk.FindView(ads->NativeBannerID);
    ASSERT_NE(mrec, nullptr);
    EXPECT_TRUE(mrec->visible);
    EXPECT_EQ(mrec->position, static_cast<int32_t>(ads::AdViewPosition::BottomRight));

    // The pause panel's placement gives the banner back when it closes.
    GameObject& pause = hud.Find("PausePanel")->gameObject();
    pause.SetActive(true);
    pause.SetActive(false);
    EXPECT_FALSE(mrec->visible);
    EXPECT_TRUE(sdk.FindView(ads->BannerID)->visible);
}
