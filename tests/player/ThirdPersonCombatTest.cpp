#include <gtest/gtest.h>

#include "core/Utils.h"
#include "platform/animation/Animator.h"
#include "platform/input/TouchInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "player/ThirdPersonCombat.h"
#include "player/ThirdPersonWeaponsController.h"
#include "population/NPCState.h"
#include "population/PopulationTestScene.h"

using namespace poptest;

namespace {

struct Fight {
    PopulationScene s;
    ThirdPersonCombat* combat = nullptr;
    ScriptedInput& input() const { return TouchInput::Current().Script(); }
    Vector3 InFront(float metres) const { return s.player->transform().position() + Vector3(0, 0, metres); }
    // One press, then frames until the move asked for has landed its hit.
    void Press(float thenSeconds) const {
        input().PressButton("Fight");
        s.world->RunFor(thenSeconds);
    }
};

Fight MakeFight() {
    Fight f{MakePopulationScene()};
    f.combat = f.s.player->GetComponent<ThirdPersonCombat>();
    EXPECT_NE(f.combat, nullptr);
    return f;
}

TEST(ThirdPersonCombatTest, APressWithNobodyInReachStartsNothing) {
    Fight f = MakeFight();
    f.Press(0.1f);
    EXPECT_FALSE(f.combat->isPunching);
    EXPECT_FALSE(f.s.player->GetComponent<Animator>()->GetBool("Fight"));
}

TEST(ThirdPersonCombatTest, PressesInEachWindowChainPunchKickAndSecondKickAndFourHitsKill) {
    Fight f = MakeFight();
    Utils::isAnyMissionActive = true;  // the opponent always fights back
    GameObject* victim = f.s.Spawn("Pedestrian", f.InFront(0.8f));
    auto* health = victim->GetComponent<AICharacterHealth>();
    f.s.world->RunFor(0.1f);

    f.Press(0.05f);
    EXPECT_TRUE(f.combat->isPunching);
    EXPECT_EQ(victim->GetComponent<AICharacterControl>()->state, NPCState::Attack);
    f.Press(0.05f);  // before 60 % of the punch: ignored
    f.s.world->RunFor(0.25f);
    EXPECT_FLOAT_EQ(health->health, 75) << "the punch lands 0.251 s after it starts";
    ASSERT_TRUE(f.s.world->RunUntil([&] { return f.combat->captureInput; }, 1)) << "the window opens";
    f.Press(0.05f);
    ASSERT_TRUE(f.s.world->RunUntil([&] { return f.combat->isKicking; }, 1)) << "the kick follows the punch";
    ASSERT_TRUE(f.s.world->RunUntil([&] { return health->health <= 50; }, 1));
    ASSERT_TRUE(f.s.world->RunUntil([&] { return f.combat->captureInput; }, 1));
    f.Press(0.05f);
    ASSERT_TRUE(f.s.world->RunUntil([&] { return f.combat->isKicking2; }, 1));
    ASSERT_TRUE(f.s.world->RunUntil([&] { return !f.combat->isKicking2; }, 2)) << "the combo ends after the second kick";
    EXPECT_FLOAT_EQ(health->health, 25) << "three hits of 25";
    EXPECT_TRUE(f.combat->shift) << "the next combo uses the other set";

    f.Press(0.4f);
    EXPECT_TRUE(health->isDead) << "the fourth hit kills";
    Utils::isAnyMissionActive = false;
}

TEST(ThirdPersonCombatTest, AFirstCombatUsesTheLeftSetAndItsReactions) {
    Fight f = MakeFight();
    EXPECT_STREQ(f.combat->MoveBool(ThirdPersonCombat::Move::Punch), "PunchL");
    EXPECT_EQ(f.combat->MoveReaction(ThirdPersonCombat::Move::Kick2), 5);
    f.combat->shift = true;
    EXPECT_STREQ(f.combat->MoveBool(ThirdPersonCombat::Move::Kick), "Kick");
    EXPECT_EQ(f.combat->MoveReaction(ThirdPersonCombat::Move::Kick), 1);
}

TEST(ThirdPersonCombatTest, APunchedPostBoxIsPushedAlongThePlayersForward) {
    Fight f = MakeFight();
    GameObject* box = f.s.world->CreateGameObject("Post Box");
    box->tag = "PostBox";
    box->transform().SetPosition(f.InFront(0.9f) + Vector3(0, 0.6f, 0));
    box->AddComponent<BoxCollider>()->SetSize({0.4f, 1.2f, 0.4f});
    f.s.world->RunFor(0.05f);
    float z = box->transform().position().z;
    f.Press(0.5f);
    ASSERT_NE(box->GetComponent<Rigidbody>(), nullptr) << "a rigid body was added";
    EXPECT_GT(box->transform().position().z, z + 0.1f);
}

TEST(ThirdPersonCombatTest, PunchesOnlyOnFists) {
    Fight f = MakeFight();
    f.s.Spawn("Pedestrian", f.InFront(0.8f));
    f.s.world->RunFor(0.1f);
    auto* weapons = f.s.player->GetComponentInChildren<ThirdPersonWeaponsController>(true);
    weapons->SelectWeapon(0);
    f.Press(0.1f);
    EXPECT_FALSE(f.combat->isPunching);
}

TEST(ThirdPersonCombatTest, PanicSendsBystandersRunningButSparesPoliceFriendsAndTheOpponent) {
    Fight f = MakeFight();
    GameObject* bystander = f.s.Spawn("Pedestrian", f.InFront(20));
    GameObject* officer = f.s.Spawn("Pedestrian", f.InFront(-20));
    officer->GetComponent<AICharacterControl>()->isPolice = true;
    GameObject* opponent = f.s.Spawn("Pedestrian", f.InFront(10));
    GameObject* distant = f.s.Spawn("Pedestrian", {38, 0, 38});
    f.s.world->RunFor(0.1f);
    f.combat->enemy = &opponent->transform();
    f.combat->CreatePanic();
    EXPECT_EQ(bystander->GetComponent<AICharacterControl>()->state, NPCState::Run);
    EXPECT_NE(officer->GetComponent<AICharacterControl>()->state, NPCState::Run);
    EXPECT_NE(opponent->GetComponent<AICharacterControl>()->state, NPCState::Run);
    EXPECT_NE(distant->GetComponent<AICharacterControl>()->state, NPCState::Run) << "beyond 50 m";
}

}  // namespace
