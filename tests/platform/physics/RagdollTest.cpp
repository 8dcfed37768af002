#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsTestScene.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Ragdoll.h"

using namespace engine;
using namespace physicstest;

namespace {

// A character as the game builds one: a movement body with its capsule and
// the human figure inside, standing on the ground.
struct Character {
    std::unique_ptr<World> world = testing_support::MakeWorld(testing_support::GameContentDir());
    GameObject* root = nullptr;
    GameObject* figure = nullptr;
    Rigidbody* movement = nullptr;

    Character() {
        Ground(*world);
        root = Place(*world, "Person", {0, 0, 0});
        movement = Body(root);
        movement->SetFreezeRotation(true);
        auto* capsule = root->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1.8f);
        capsule->SetCenter({0, 0.9f, 0});
        figure = world->InstantiateTemplate("HumanFigure", &root->transform());
        world->RunFor(0.2f);
    }
    Ragdoll& ragdoll() { return *figure->GetComponent<Ragdoll>(); }
    Transform& bone(const char* path) { return *figure->transform().Find(path); }

    // What the health components do: parts dynamic, their colliders on.
    void SwitchRagdoll(bool on) {
        for (Rigidbody* part : ragdoll().Parts()) part->SetKinematic(!on);
        for (Collider* c : figure->GetComponentsInChildren<Collider>(true)) c->SetEnabled(on);
    }
    std::vector<Joint*> Joints() { return figure->GetComponentsInChildren<Joint>(); }
};

}  // namespace

TEST(RagdollTest, DroppedFromStandingItLiesOnTheGroundInOnePieceWithinItsLimits) {
    Character c;
    ASSERT_NE(c.figure, nullptr);
    ASSERT_EQ(c.ragdoll().Parts().size(), 11u);
    ASSERT_EQ(c.Joints().size(), 10u);
    c.ragdoll().AddHit({0, 0, 40}, c.bone("Pelvis/Spine/Chest").position());
    c.SwitchRagdoll(true);
    float worstSeparation = 0;
    for (int frame = 0; frame < 180; ++frame) {  // 3 s
        c.world->Step();
        for (Joint* j : c.Joints()) worstSeparation = std::max(worstSeparation, j->State().separation);
    }
    EXPECT_LT(worstSeparation, 0.05f) << "no part tears away from its parent";
    EXPECT_LT(c.bone("Pelvis").position().y, 0.35f) << "lying, not standing";
    EXPECT_LT(c.bone("Pelvis/Spine/Chest/Neck/Head").position().y, 0.45f);
    EXPECT_GT(c.bone("Pelvis").position().z, 0.2f) << "fell the way it was hit";
    for (Joint* j : c.Joints()) {
        JointState s = j->State();
        EXPECT_TRUE(s.active) << j->gameObject().name;
        EXPECT_TRUE(j->WithinLimits(6)) << j->gameObject().name << ": angle " << s.angle << ", swing " << s.swing
                                        << ", twist " << s.twist;
    }
    // At rest, without jitter: nothing moves over the next half second.
    Vector3 head = c.bone("Pelvis/Spine/Chest/Neck/Head").position();
    Vector3 hand = c.bone("Pelvis/Spine/Chest/LeftUpperArm/LeftLowerArm/LeftHand").position();
    c.world->RunFor(0.5f);
    ExpectNear(c.bone("Pelvis/Spine/Chest/Neck/Head").position(), head, 0.01f);
    ExpectNear(c.bone("Pelvis/Spine/Chest/LeftUpperArm/LeftLowerArm/LeftHand").position(), hand, 0.01f);
}

TEST(RagdollTest, PartsPassThroughTheirOwnCapsuleButNotTheGround) {
    Character c;
    c.SwitchRagdoll(true);  // the capsule stays solid and dynamic around the parts
    c.world->RunFor(2.0f);
    ExpectNear(c.root->transform().position(), {0, 0, 0}, 0.02f);
    EXPECT_LT(glm::length(c.movement->velocity()), 0.05f) << "the capsule was not pushed";
    for (Rigidbody* part : c.ragdoll().Parts())
        EXPECT_GT(part->transform().position().y, -0.05f) << part->gameObject().name << " is above the ground";
}

TEST(RagdollTest, ARunningBodyCarriesItsSpeedIntoTheFall) {
    Character c;
    c.movement->SetVelocity({0, 0, 4});
    c.world->RunFor(0.1f);
    c.movement->SetKinematic(true);  // as the health components stop the capsule
    c.SwitchRagdoll(true);
    c.world->RunFor(0.1f);
    EXPECT_GT(c.ragdoll().Parts().front()->velocity().z, 2.5f);
}
