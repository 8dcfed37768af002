#include <gtest/gtest.h>

#include "population/GangHangout.h"
#include "population/PopulationTestScene.h"

namespace {

using namespace poptest;

// Members stand at their hang-out, join a fight once given a target, and the
// hang-out fills again only after the player was away.
TEST(GangHangoutTest, MembersHoldTheirPostUntilDrawnIntoAFight) {
    PopulationScene s = MakePopulationScene();
    World& w = *s.world;
    GameObject* site = w.CreateGameObject("Gang Hangout 1");
    site->transform().SetPosition({15, 0, 15});
    auto* hangout = w.CreateGameObject("Gang Hangouts")->AddComponent<GangHangout>();
    hangout->sites = {"Gang Hangout 1"};
    w.RunFor(1);
    std::vector<GameObject*> members;
    for (GameObject* o : w.FindGameObjectsWithTag("Enemy")) members.push_back(o);
    ASSERT_EQ(members.size(), 3u);
    w.RunFor(5);
    for (GameObject* m : members) {
        EXPECT_LT(math::Distance(m->transform().position(), site->transform().position()), 4) << "at the post";
        EXPECT_TRUE(m->GetComponent<AICharacterControl>()->isGoon);
        EXPECT_TRUE(m->GetComponent<AICharacterControl>()->isIdle);
    }

    // The player walks up and picks on one of them.
    s.player->transform().SetPosition(site->transform().position() + Vector3(5, 0.05f, 0));
    auto& angry = *members[0]->GetComponent<AICharacterControl>();
    angry.target = &s.player->transform();
    w.RunFor(0.6f);
    EXPECT_FALSE(angry.isIdle) << "drawn into the fight";
    EXPECT_TRUE(members[1]->GetComponent<AICharacterControl>()->isIdle);

    members[1]->GetComponent<AICharacterHealth>()->TakeDamage(500, 0);
    w.RunFor(3);
    EXPECT_EQ(w.FindGameObjectsWithTag("Enemy").size(), 2u) << "no refill while the player is near";
}

}  // namespace
