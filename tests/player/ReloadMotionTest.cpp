#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerTestScene.h"
#include "core/Utils.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/animation/Animator.h"
#include "player/ThirdPersonWeaponsController.h"
#include "player/Weapon.h"

using namespace playertest;

// The shipped player: a reload plays the magazine swap over the upper body,
// and the clip's magazine moments reach the player's responses in order.
TEST(ReloadMotionTest, AReloadPlaysTheSwapAndRaisesTheMagazineMomentsOnce) {
    PlayerScene s = MakePlayerScene();
    Utils::InventoryWeaponsAmmo(0, 24);
    auto* weapons = s.player->GetComponentInChildren<ThirdPersonWeaponsController>(true);
    ASSERT_NE(weapons, nullptr);
    weapons->SelectWeapon(0);
    Weapon* weapon = weapons->HeldWeapon();
    ASSERT_NE(weapon, nullptr);
    s.world->RunFor(0.1f);
    weapon->currentAmmo = 3;  // room in the magazine

    auto* events = s.player->GetComponent<engine::AnimationEvents>();
    ASSERT_NE(events, nullptr);
    std::vector<std::string> heard;
    for (auto& r : events->responses) {
        std::string name = r.event;
        r.response.AddListener([&heard, name] { heard.push_back(name); });
    }
    auto* animator = s.player->GetComponent<engine::Animator>();
    int layer = animator->GetLayerIndex("Reload");
    ASSERT_GE(layer, 0);

    weapon->Reload();
    s.world->RunFor(0.3f);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(layer).name, "Reloading");
    EXPECT_TRUE(heard.empty()) << "the magazine comes out about a second in";
    s.world->RunFor(4.0f);
    EXPECT_EQ(heard, (std::vector<std::string>{"MagazineOut", "MagazineIn"}));
    EXPECT_EQ(weapon->currentAmmo, 12);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(layer).name, "Empty") << "the hands go back to the grip";
}
