/*
 * Follows one death through the real play scene, from the damage call to the replacement of the
 * scene. Unlike a direct call to the manager, it needs the scene's own link between the player's
 * health and the manager to be set up.
 */
#include <gtest/gtest.h>

#include "core/GameStateManager.h"
#include "core/Utils.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "player/ThirdPersonHealth.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace game;

// The play scene as shipped: the player's death list reaches the game state
// manager, which revives the player at a respawn point and reloads the city.
TEST(PlayerRespawnTest, DyingInThePlaySceneRevivesAtARespawnPointThenReloads) {
    auto world = testing_support::MakeWorld(testing_support::GameContentDir());
    ASSERT_NE(world->Scenes().LoadSceneNow("Play"), nullptr);
    Utils::isFirstTime(1);
    world->RunFor(0.5f);
    GameStateManager* gsm = GameStateManager::Instance();
    ASSERT_NE(gsm, nullptr);
    GameObject* player = gsm->player.Get();
    ASSERT_NE(player, nullptr);
    auto* health = player->GetComponent<ThirdPersonHealth>();
    ASSERT_NE(health, nullptr);
    gsm->wantedStars = 2;
    health->TakeDamage(1000, 0);
    // The death is looked for after one frame, not straight after the damage call.
    world->Step();
    EXPECT_TRUE(gsm->playerIsDead) << "the death list called PlayerDied";
    world->RunFor(7.1f);
    EXPECT_FALSE(gsm->playerIsDead);
    EXPECT_EQ(gsm->wantedStars, 0);
    EXPECT_FLOAT_EQ(health->health, health->maxHealth);
    // Any respawn point within 0.5 units will do, so the test does not depend on which one is
    // picked.
    bool atPoint = false;
    for (const auto& point : gsm->playerTeleportPoints)
        atPoint = atPoint || math::Distance(point->position(), player->transform().position()) < 0.5f;
    EXPECT_TRUE(atPoint) << "teleported to a respawn point";
    // Taken while the manager is still alive. The wait below passes 8 s after death, and from then
    // on the raw pointers above must not be used.
    Ref<GameStateManager> before(gsm);
    world->RunFor(1.0f);
    EXPECT_FALSE(before) << "the city was reloaded";
    EXPECT_TRUE(world->Scenes().IsLoaded("Play"));
}
