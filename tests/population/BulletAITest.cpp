#include <gtest/gtest.h>

#include "platform/engine/Ref.h"
#include "platform/physics/Collider.h"
#include "population/BulletAI.h"
#include "population/PoliceWeapon.h"
#include "population/PopulationTestScene.h"

namespace {

using namespace poptest;

struct Shot {
    PopulationScene s = MakePopulationScene();
    Shot() { s.HoldPlayerInPlace(); }

    // A bullet from the pistol's template, `distance` m in front of the player, facing away
    // from him unless it is steered.
    BulletAI* Fire(float distance, bool steered) const {
        Vector3 at = s.player->transform().position() + Vector3(0, BulletAI::kChestHeight, distance);
        GameObject* shot = s.world->InstantiateTemplate("PistolBullet", at, math::Identity());
        EXPECT_NE(shot, nullptr);
        BulletAI* bullet = shot ? shot->GetComponent<BulletAI>() : nullptr;
        if (bullet && steered) bullet->target = &s.player->transform();
        return bullet;
    }
    float health() const { return s.playerHealth().health; }
};

// A steered bullet flies (it takes time over 8 m), hits once for one point and
// is gone; its trigger outlasts the step's travel, so nothing slips through.
TEST(BulletAITest, ASteeredBulletFliesHitsThePlayerOnceAndIsRemoved) {
    Shot f;
    Ref<BulletAI> bullet = f.Fire(8, true);
    ASSERT_TRUE(bullet);
    Vector3 start = bullet->transform().position();
    f.s.world->RunFrames(3);
    ASSERT_TRUE(bullet) << "still in the air after three frames";
    EXPECT_FLOAT_EQ(f.health(), 100);
    EXPECT_LT(math::Distance(bullet->transform().position(), f.s.player->transform().position()),
              math::Distance(start, f.s.player->transform().position()))
        << "it closes in";
    EXPECT_TRUE(f.s.world->RunUntil([&] { return !bullet; }, 1)) << "removed on the hit";
    EXPECT_FLOAT_EQ(f.health(), 99);
    f.s.world->RunFor(1);
    EXPECT_FLOAT_EQ(f.health(), 99) << "one hit only";
}

// Without a target it flies straight on (here away from the player), hurts no
// one and is removed when its life runs out.
TEST(BulletAITest, AnUnsteeredBulletGoesStraightAndExpires) {
    Shot f;
    Ref<BulletAI> bullet = f.Fire(2, false);
    ASSERT_TRUE(bullet);
    float life = bullet->LifeTime;
    f.s.world->RunFor(life - 0.1f);
    ASSERT_TRUE(bullet);
    EXPECT_GT(bullet->transform().position().z, f.s.player->transform().position().z + 2 + 30) << "flew away";
    f.s.world->RunFor(0.2f);
    EXPECT_FALSE(bullet) << "gone after its life";
    EXPECT_FLOAT_EQ(f.health(), 100);
}

// The officer's pistol fires a bullet at the player (the point lands when it
// arrives), and hits a driving player (his body off) or an AI target at once.
TEST(BulletAITest, ThePistolFiresBulletsAtThePlayerAndHitsADriverOrPeopleAtOnce) {
    Shot f;
    GameObject* officer = f.s.Spawn("PoliceOfficer", f.s.player->transform().position() + Vector3(0, 0, 6));
    auto& control = *officer->GetComponent<AICharacterControl>();
    control.state = NPCState::Muck;
    control.target = &f.s.player->transform();
    f.s.world->RunFrames(1);
    auto* weapon = officer->GetComponentInChildren<PoliceWeapon>(true);
    ASSERT_NE(weapon, nullptr);
    weapon->gameObject().SetActive(true);
    weapon->Shoot();
    EXPECT_FLOAT_EQ(f.health(), 100) << "the bullet is on its way";
    EXPECT_EQ(f.s.world->FindObjectsOfType<BulletAI>().size(), 1u);
    EXPECT_TRUE(f.s.world->RunUntil([&] { return f.health() < 100; }, 1));
    EXPECT_FLOAT_EQ(f.health(), 99);

    auto* body = f.s.player->GetComponent<Collider>();
    body->SetEnabled(false);  // as while he drives
    weapon->Shoot();
    EXPECT_FLOAT_EQ(f.health(), 98) << "no body for a bullet to meet: the shot lands at once";
    body->SetEnabled(true);

    GameObject* bystander = f.s.Spawn("Pedestrian", f.s.player->transform().position() + Vector3(3, 0, 6));
    f.s.world->RunFrames(1);
    control.target = &bystander->transform();
    weapon->Shoot();
    EXPECT_FLOAT_EQ(bystander->GetComponent<AICharacterHealth>()->health, 99) << "no bullet for AI targets";
}

}  // namespace
