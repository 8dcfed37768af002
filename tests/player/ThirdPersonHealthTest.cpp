#include <gtest/gtest.h>

#include <cmath>

#include "PlayerTestScene.h"
#include "platform/physics/Collider.h"

using namespace playertest;

namespace {

// One hit: the state before it, the damage, and the state expected afterwards. The text in what
// goes into the failure messages to tell the rows apart.
struct VestCase {
    const char* what;
    bool vest;
    float vestHealth;
    float health;
    int damage;
    float vestAfter;
    bool vestWornAfter;
    float healthAfter;
};

class VestTest : public ::testing::TestWithParam<VestCase> {};

TEST_P(VestTest, TheVestTakesDamageFirstAndItsBreakingHitCountsTwice) {
    const VestCase& c = GetParam();
    PlayerScene s = MakePlayerScene();
    ThirdPersonHealth& h = s.health();
    if (c.vest) h.GetVest();
    EXPECT_TRUE(s.ui->vestBar->gameObject().Parent()->activeSelf() == c.vest) << c.what;
    h.vestHealth = c.vestHealth;
    h.health = c.health;
    // Emptying the bar first means a correct reading later can only come from TakeDamage
    // refreshing it, even in the row where health stays at 100.
    s.ui->healthBar->SetFillAmount(0);
    h.TakeDamage(c.damage, 1);
    EXPECT_FLOAT_EQ(h.vestHealth, c.vestAfter) << c.what;
    EXPECT_EQ(h.hasVest, c.vestWornAfter) << c.what;
    EXPECT_FLOAT_EQ(h.health, c.healthAfter) << c.what;
    EXPECT_NEAR(s.ui->healthBar->fillAmount(), c.healthAfter / 100, 1e-5f) << c.what << ": health bar refreshed";
    if (c.vest) {
        EXPECT_NEAR(s.ui->vestBar->fillAmount(), c.vestAfter / 100, 1e-5f) << c.what;
        EXPECT_EQ(s.ui->vestBar->gameObject().Parent()->activeSelf(), c.vestWornAfter) << c.what;
    }
    EXPECT_TRUE(s.ui->IsSequenceRunning("DamageOnHit")) << c.what << ": screen flash";
}

// A hit that brings the vest to 0 or below removes it and is charged to health in full, not just
// the remainder: vest 1 and damage 2 leave health at 100 - 2 = 98, not 99. Using the vest up
// exactly counts as breaking too, so vest 2 and damage 2 take health from 50 to 48.
INSTANTIATE_TEST_SUITE_P(
    Cases, VestTest,
    ::testing::Values(VestCase{"fresh vest absorbs", true, 100, 100, 2, 98, true, 100},
                      VestCase{"breaking hit counts on health too", true, 1, 100, 2, 0, false, 98},
                      VestCase{"exactly used up", true, 2, 50, 2, 0, false, 48},
                      VestCase{"no vest", false, 0, 100, 2, 0, false, 98}));

TEST(ThirdPersonHealthTest, EachHitPushesBackAndPlaysItsReactionWithBlood) {
    PlayerScene s = MakePlayerScene();
    ThirdPersonHealth& h = s.health();
    s.health().TakeDamage(1, 2);
    EXPECT_TRUE(h.reactingToHit);
    EXPECT_LT(s.body().velocity().z, -1) << "pushed backwards";
    s.world->Step();
    // The second argument of TakeDamage picks the reaction, here 2. After one frame the animator
    // may still be blending into it, so either the current or the next state is accepted.
    EXPECT_TRUE(s.animator().GetCurrentAnimatorStateInfo(0).IsName("React2") ||
                s.animator().GetNextAnimatorStateInfo(0).IsName("React2"));
    EXPECT_TRUE(s.gsm->bloodEffect[0]->isPlaying());
    EXPECT_TRUE(s.gsm->bloodEffect[1]->isPlaying());
    float above = s.gsm->bloodEffect[0]->transform().position().y - s.position().y;
    EXPECT_GE(above, 0.9f);
    EXPECT_LE(above, 1.0f + 1e-4f);

    h.TakeDamage(1, 0);
    s.world->Step();
    EXPECT_FALSE(s.animator().GetCurrentAnimatorStateInfo(0).IsName("React0")) << "no new reaction while reacting";
    EXPECT_FLOAT_EQ(h.health, 98) << "the damage still counts";
    s.world->RunFor(1.5f);
    EXPECT_FALSE(h.reactingToHit);
}

TEST(ThirdPersonHealthTest, AHitVisiblyPushesTheStandingPlayerBackThenHeStands) {
    PlayerScene s = MakePlayerScene();
    s.world->RunFor(1);  // settled on the ground, idle
    ASSERT_TRUE(s.character().m_IsGrounded);
    Vector3 before = s.position();
    Vector3 back = -s.player->transform().forward();
    s.health().TakeDamage(1, 0);
    s.world->RunFor(1.5f);
    Vector3 moved = s.position() - before;
    // 1.7 N s on the 1 kg body, dying away at 4 per second: about 0.4 m.
    EXPECT_GT(math::Dot(moved, back), 0.3f) << "pushed back along the player's backward direction";
    EXPECT_LT(math::Dot(moved, back), 0.6f);
    EXPECT_LT(std::fabs(math::Dot(moved, s.player->transform().right())), 0.05f);
    Vector3 v = s.body().velocity();
    EXPECT_LT(std::hypot(v.x, v.z), 0.05f) << "the push dies away";
}

TEST(ThirdPersonHealthTest, InvincibleIgnoresEverything) {
    PlayerScene s = MakePlayerScene();
    ThirdPersonHealth& h = s.health();
    h.MakeInvincible(true);
    h.TakeDamage(50, 0);
    EXPECT_FLOAT_EQ(h.health, 100);
    EXPECT_FALSE(h.reactingToHit);
    EXPECT_NEAR(s.body().velocity().z, 0, 1e-3f);
    EXPECT_FALSE(s.ui->IsSequenceRunning("DamageOnHit"));
}

TEST(ThirdPersonHealthTest, DeathHappensOnceTurnsOnTheRagdollAndReviveUndoesIt) {
    PlayerScene s = MakePlayerScene();
    ThirdPersonHealth& h = s.health();
    Transform* torsoTransform = s.player->transform().Find("Body/Pelvis");
    ASSERT_NE(torsoTransform, nullptr);
    GameObject* torso = &torsoTransform->gameObject();
    Vector3 torsoRest = torso->transform().localPosition();
    int deaths = 0;
    h.OnDeath.AddListener([&] { ++deaths; });
    s.controller().Equip(true);
    h.GetVest();
    h.vestHealth = 0.5f;
    h.health = 1;
    h.TakeDamage(100, 0);
    EXPECT_FLOAT_EQ(h.health, 0) << "exactly 0";
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(s.controller().characterState, CharacterStates::None) << "the armed state ended";
    EXPECT_TRUE(s.body().isKinematic());
    EXPECT_FALSE(s.player->GetComponent<CapsuleCollider>()->IsEnabled());
    EXPECT_FALSE(s.character().IsEnabled());
    EXPECT_FALSE(s.player->GetComponent<ThirdPersonUserControl>()->IsEnabled());
    EXPECT_FALSE(s.animator().IsEnabled());
    EXPECT_FALSE(torso->GetComponent<Rigidbody>()->isKinematic()) << "ragdoll parts free";
    EXPECT_TRUE(torso->GetComponent<Collider>()->IsEnabled());

    h.TakeDamage(5, 0);
    EXPECT_EQ(deaths, 1) << "hits on the dead are ignored";
    EXPECT_FALSE(h.isDead);
    s.world->Step();
    EXPECT_TRUE(h.isDead);
    torso->GetComponent<Rigidbody>()->AddForce({0, 0, 80}, ForceMode::Impulse);
    s.world->RunFor(0.5f);
    EXPECT_GT(math::Distance(torso->transform().localPosition(), torsoRest), 0.3f) << "the part moves freely";

    h.vestHealth = 33;
    h.hasVest = true;
    h.Revive();
    EXPECT_FALSE(h.isDead);
    EXPECT_FLOAT_EQ(h.health, 100);
    EXPECT_TRUE(h.hasVest) << "the vest is left as it was";
    EXPECT_FLOAT_EQ(h.vestHealth, 33);
    EXPECT_FALSE(s.body().isKinematic());
    EXPECT_TRUE(s.character().IsEnabled());
    EXPECT_TRUE(s.animator().IsEnabled());
    EXPECT_TRUE(torso->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_FALSE(torso->GetComponent<Collider>()->IsEnabled());
    ExpectNear(torso->transform().localPosition(), torsoRest, 1e-4f);
    s.input().SetAxis("Joystick Move Y", 1);
    Vector3 start = s.position();
    s.world->RunFor(1);
    EXPECT_GT(math::Distance(s.position(), start), 2) << "controllable again";
}

TEST(ThirdPersonHealthTest, HealthSetToZeroElsewhereStillRagdollsNextFrame) {
    PlayerScene s = MakePlayerScene();
    s.health().health = 0;
    s.world->Step();
    EXPECT_TRUE(s.health().isDead);
    EXPECT_TRUE(s.body().isKinematic());
}

TEST(ThirdPersonHealthTest, GainHealthRestoresTheNumberOnly) {
    PlayerScene s = MakePlayerScene();
    ThirdPersonHealth& h = s.health();
    h.health = 30;
    h.GainHealth();
    EXPECT_FLOAT_EQ(h.health, 100);
    EXPECT_FLOAT_EQ(s.ui->healthBar->fillAmount(), 1);
}

TEST(ThirdPersonHealthTest, DeathRunsTheGameStateManagersRespawn) {
    PlayerScene s = MakePlayerScene();
    GameObject* point = s.world->CreateGameObject("Respawn");
    point->transform().SetPositionAndRotation({30, 0, 30}, math::Euler(0, -90, 0));
    s.gsm->playerTeleportPoints.emplace_back(&point->transform());
    s.gsm->wantedStars = 2;
    // This listener is bound by component and method name on a target object, unlike the lambda
    // listener used for counting deaths.
    s.health().OnDeath.entries.push_back(
        EventEntry{&s.gsm->gameObject(), "GameStateManager", "PlayerDied", engine::Value{}});
    s.health().TakeDamage(200, 0);
    EXPECT_TRUE(s.gsm->playerIsDead);
    // The respawn must fall between 6.9 and 8.1 seconds after the death: still down at the first
    // reading, revived, moved and turned to the point's heading by the second.
    s.world->RunFor(6.9f);
    EXPECT_TRUE(s.health().isDead) << "still down before the fade";
    s.world->RunFor(1.2f);
    EXPECT_FALSE(s.health().isDead);
    EXPECT_FLOAT_EQ(s.health().health, 100);
    EXPECT_EQ(s.gsm->wantedStars, 0);
    ExpectNear(s.position(), {30, 0, 30}, 0.05f);
    EXPECT_NEAR(s.rig->HeadingAngle(), -90, 0.1f);
}

}  // namespace
