#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "player/ThirdPersonCombat.h"
#include "population/AIThirdPersonCombat.h"
#include "population/PopulationTestScene.h"

namespace {

using namespace poptest;

struct Fight {
    PopulationScene s = MakePopulationScene();
    GameObject* attacker = nullptr;

    AIThirdPersonCombat& combat() const { return *attacker->GetComponent<AIThirdPersonCombat>(); }
    float health() const { return s.playerHealth().health; }

    explicit Fight(const char* templateName, float distance = 3) {
        s.HoldPlayerInPlace();
        s.gsm->wantedStars = 1;
        Vector3 p = s.player->transform().position();
        attacker = s.Spawn(templateName, p + Vector3(0, 0, distance));
        auto& control = *attacker->GetComponent<AICharacterControl>();
        control.target = &s.player->transform();
        control.state = NPCState::Attack;
        EXPECT_TRUE(s.world->RunUntil([this] { return combat().canFight; }, 10)) << "reached the player";
    }
    // Runs until the combo running now has finished.
    void FinishCombo() {
        s.world->RunUntil([this] { return combat().noOfClicks == 3; }, 5);
        s.world->RunUntil([this] { return combat().noOfClicks == 0; }, 5);
    }
};

// Requests come every 0.1 s in reach, but each move takes the next only past
// 60 % of it: a combo is kick, punch, second kick, 2 points each.
TEST(AIThirdPersonCombatTest, AComboIsKickPunchSecondKickForTwoPointsEach) {
    Fight f("Pedestrian");
    f.s.world->RunUntil([&f] { return f.health() < 100; }, 2);
    EXPECT_FLOAT_EQ(f.health(), 98) << "the kick";
    EXPECT_EQ(f.combat().noOfClicks, 1) << "one move at a time";
    f.s.world->RunUntil([&f] { return f.health() < 98; }, 2);
    EXPECT_FLOAT_EQ(f.health(), 96) << "the punch";
    f.s.world->RunUntil([&f] { return f.health() < 96; }, 2);
    EXPECT_FLOAT_EQ(f.health(), 94) << "the second kick";
    EXPECT_TRUE(f.attacker->GetComponent<Animator>()->GetBool("Kick2"));
}

TEST(AIThirdPersonCombatTest, TheTutorialSparesOnlyTheFirstKick) {
    Fight f("Pedestrian");
    Utils::isTutorialActive = true;
    f.FinishCombo();
    EXPECT_FLOAT_EQ(f.health(), 96) << "punch and second kick land";
}

TEST(AIThirdPersonCombatTest, NoMeleeHitLandsWhileThePlayerIsMidAttack) {
    Fight f("Pedestrian");
    auto* playerCombat = f.s.player->GetComponent<ThirdPersonCombat>();
    ASSERT_NE(playerCombat, nullptr);
    for (int i = 0; i < 150; ++i) {
        playerCombat->isPunching = true;
        f.s.world->RunFrames(1);
    }
    playerCombat->isPunching = false;
    EXPECT_FLOAT_EQ(f.health(), 100);
}

// Police shoot even at point-blank range; gang members kick and punch within
// 1 m and shoot beyond.
TEST(AIThirdPersonCombatTest, PistolOrFistsByKindAndDistance) {
    struct Case {
        const char* who;
        float distance;
        bool melee;
    };
    for (const Case& c : {Case{"PoliceOfficer", 0.7f, false}, Case{"GangMember", 0.9f, true},
                          Case{"GangMember", 4, false}}) {
        SCOPED_TRACE(std::string(c.who) + " at " + std::to_string(c.distance));
        Fight f(c.who, c.distance);
        bool kicked = false;
        for (int i = 0; i < 150; ++i) {
            f.s.world->RunFrames(1);
            kicked = kicked || f.attacker->GetComponent<Animator>()->GetBool("Kick");
        }
        EXPECT_EQ(kicked, c.melee);
        EXPECT_LT(f.health(), 100) << "hurt either way";
        GameObject* pistol = f.combat().pistol.Get();
        ASSERT_NE(pistol, nullptr);
        EXPECT_EQ(pistol->activeSelf(), !c.melee) << "the pistol is out only to shoot";
    }
}

}  // namespace
