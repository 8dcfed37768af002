#include <gtest/gtest.h>

#include "core/Utils.h"
#include "population/PopulationTestScene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player/CombatTargets.h"
#include "player/Grenade.h"
#include "population/NPCState.h"
#include "population/PoliceCar.h"

using namespace poptest;

namespace {

AICharacterHealth& Health(GameObject* person) { return *person->GetComponent<AICharacterHealth>(); }
AICharacterControl& Control(GameObject* person) { return *person->GetComponent<AICharacterControl>(); }

GameObject* Prop(World& w, const char* tag, const Vector3& at) {
    GameObject* prop = w.CreateGameObject(tag);
    prop->tag = tag;
    prop->transform().SetPosition(at);
    prop->AddComponent<BoxCollider>()->SetSize({0.5f, 1.2f, 0.5f});
    return prop;
}

TEST(CombatTargetsTest, AFirearmHitDamagesPeopleWithReactionThreeAndFriendsAbsorbIt) {
    PopulationScene s = MakePopulationScene();
    Utils::isFirstTime(1);
    GameObject* bystander = s.Spawn("Pedestrian", {3, 0, 5});
    GameObject* friendly = s.Spawn("Pedestrian", {-3, 0, 5});
    Control(friendly).isFriend = true;
    s.world->RunFor(0.1f);

    EXPECT_EQ(CombatTargets::FirearmHit(*bystander, 30), CombatTargets::Outcome::Person);
    EXPECT_FLOAT_EQ(Health(bystander).health, 70);
    EXPECT_EQ(Control(bystander).state, NPCState::Run) << "a bystander shot after the tutorial flees";

    EXPECT_EQ(CombatTargets::FirearmHit(*friendly, 30), CombatTargets::Outcome::Friend);
    EXPECT_FLOAT_EQ(Health(friendly).health, 100) << "a friend takes no damage";

    GameObject* box = Prop(*s.world, "PostBox", {0, 0.6f, 8});
    EXPECT_EQ(CombatTargets::FirearmHit(*box, 30), CombatTargets::Outcome::None);
}

TEST(CombatTargetsTest, ABlastHitsEachTargetInReachOnceAndNothingBeyond) {
    PopulationScene s = MakePopulationScene();
    World& w = *s.world;
    GameObject* near = s.Spawn("Pedestrian", {2, 0, 0});
    // A second collider on the same person, also inside the sphere.
    GameObject* arm = w.CreateGameObject("Arm");
    arm->transform().SetParent(&near->transform(), false);
    arm->transform().SetLocalPosition({0.4f, 1.2f, 0});
    arm->AddComponent<SphereCollider>()->SetRadius(0.15f);
    GameObject* far = s.Spawn("Pedestrian", {7, 0, 0});
    GameObject* friendly = s.Spawn("Pedestrian", {-2, 0, 0});
    Control(friendly).isFriend = true;
    GameObject* police = s.Spawn("Pedestrian", {0, 0, 3});
    Control(police).isPolice = true;
    GameObject* postBox = Prop(w, "PostBox", {0, 0.6f, -3});
    GameObject* farBox = Prop(w, "PostBox", {0, 0.6f, -9});
    w.RunFor(0.1f);

    int struck = CombatTargets::Blast(Vector3(0, 0.5f, 0), 5, 30, Vector3(0, 0, 1));

    EXPECT_FLOAT_EQ(Health(near).health, 70) << "two colliders in reach, one hit";
    EXPECT_EQ(Control(near).state, NPCState::Run);
    EXPECT_FLOAT_EQ(Health(far).health, 100) << "7 m away";
    EXPECT_FLOAT_EQ(Health(friendly).health, 100) << "friends are spared";
    EXPECT_FLOAT_EQ(Health(police).health, 70);
    EXPECT_NE(Control(police).state, NPCState::Run) << "police do not flee";
    ASSERT_NE(postBox->GetComponent<Rigidbody>(), nullptr) << "a post box in reach is given a body and pushed";
    EXPECT_EQ(farBox->GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(struck, 3) << "the bystander, the officer and the post box";
    w.RunFor(0.2f);
    EXPECT_GT(postBox->transform().position().z, -3.0f) << "pushed along the blast's forward";
}

TEST(CombatTargetsTest, AGrenadeExplodesAfterItsFuseAndIsGoneASecondLater) {
    PopulationScene s = MakePopulationScene();
    World& w = *s.world;
    GameObject* victim = s.Spawn("Pedestrian", {1, 0, 4});
    GameObject* grenade = w.InstantiateTemplate("Grenade", Vector3(0, 0.2f, 4), math::Identity());
    ASSERT_NE(grenade, nullptr);
    Grenade* fuse = grenade->GetComponent<Grenade>();
    fuse->explodeTime = 1;
    Ref<GameObject> thrown(grenade);
    w.RunFor(0.9f);
    EXPECT_FALSE(fuse->exploded);
    EXPECT_FLOAT_EQ(Health(victim).health, 100);
    w.RunFor(0.2f);
    EXPECT_TRUE(fuse->exploded);
    EXPECT_TRUE(Health(victim).isDead) << "200 damage within 5 m";
    w.RunFor(1.1f);
    EXPECT_FALSE(thrown) << "removed 1 s after the blast";
}

}  // namespace
