#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TransformWatch.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(TransformTest, YawTurnsForwardTowardsRight) {
    auto world = testing_support::MakeWorld();
    Transform& t = world->CreateGameObject("A")->transform();
    t.SetRotation(math::Euler(0, 90, 0));
    ExpectNear(t.forward(), {1, 0, 0});
    ExpectNear(t.right(), {0, 0, -1});
    ExpectNear(math::EulerAngles(t.rotation()), {0, 90, 0});
    t.SetRotation(math::Euler(30, 0, 0));
    EXPECT_LT(t.forward().y, 0) << "positive pitch looks down";
}

TEST(TransformTest, ParentingKeepsOrResetsWorldPose) {
    auto world = testing_support::MakeWorld();
    Transform& parent = world->CreateGameObject("P")->transform();
    Transform& child = world->CreateGameObject("C")->transform();
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(math::Euler(0, 90, 0));
    child.SetPosition({10, 0, 5});
    child.SetParent(&parent, true);
    ExpectNear(child.position(), {10, 0, 5});
    // The yaw turns the parent's right axis to (0, 0, -1), so the world offset (0, 0, 5) reads as
    // -5 along local x.
    ExpectNear(child.localPosition(), {-5, 0, 0});
    parent.SetPosition({0, 0, 0});
    ExpectNear(child.position(), {0, 0, 5});

    Transform& other = world->CreateGameObject("O")->transform();
    other.SetLocalPosition({0, 0, 1});
    // Passing false keeps the local pose instead: local (0, 0, 1) lies along the parent's forward
    // axis, which is world (1, 0, 0).
    other.SetParent(&parent, false);
    ExpectNear(other.localPosition(), {0, 0, 1});
    ExpectNear(other.position(), {1, 0, 0});
    ExpectNear(parent.InverseTransformPoint(other.position()), {0, 0, 1});
}

TEST(TransformTest, CyclesAreRefusedAndStampsRiseWithAncestors) {
    auto world = testing_support::MakeWorld();
    Transform& a = world->CreateGameObject("A")->transform();
    Transform& b = world->CreateGameObject("B")->transform();
    b.SetParent(&a);
    LogCapture log;
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(log.Count("descendant"), 1);
    uint64_t before = b.WorldStamp();
    // Only a moves here, so a higher stamp on b has to come from its ancestor.
    a.SetPosition({1, 2, 3});
    EXPECT_GT(b.WorldStamp(), before);
    ExpectNear(b.position(), {1, 2, 3});
}

namespace {
struct CountingWatch : TransformWatch {
    int heard = 0;
    void TransformChanged() override { ++heard; }
};
}  // namespace

TEST(TransformTest, AWatchHearsItsTransformItsAncestorsAndItsLayerOnceUntilRearmed) {
    auto world = testing_support::MakeWorld();
    Transform& root = world->CreateGameObject("Root")->transform();
    Transform& arm = world->CreateGameObject("Arm")->transform();
    Transform& hand = world->CreateGameObject("Hand")->transform();
    Transform& other = world->CreateGameObject("Other")->transform();
    arm.SetParent(&root);
    hand.SetParent(&arm);
    CountingWatch watch;
    watch.Watch(&hand);
    auto heard = [&](auto&& change) {
        watch.heard = 0;
        watch.Rearm();
        change();
        return watch.heard > 0;
    };
    EXPECT_TRUE(heard([&] { hand.SetLocalPosition({1, 0, 0}); }));
    // Told once until rearmed, however often it changes meanwhile.
    root.SetPosition({0, 1, 0});
    arm.SetPosition({0, 2, 0});
    EXPECT_EQ(watch.heard, 1);
    EXPECT_TRUE(heard([&] { root.SetRotation(math::Euler(0, 90, 0)); })) << "an ancestor moved";
    EXPECT_TRUE(heard([&] { hand.gameObject().SetLayer(4); }));
    EXPECT_FALSE(heard([&] { arm.gameObject().SetLayer(4); })) << "another object's layer";
    EXPECT_FALSE(heard([&] { other.SetPosition({5, 0, 0}); }));

    // Moved under another parent: the new line of ancestors counts, the old one no longer.
    EXPECT_TRUE(heard([&] { arm.SetParent(&other); }));
    EXPECT_TRUE(heard([&] { other.SetPosition({6, 0, 0}); }));
    EXPECT_FALSE(heard([&] { root.SetPosition({1, 1, 1}); }));

    watch.Watch(nullptr);
    EXPECT_FALSE(heard([&] { hand.SetLocalPosition({2, 0, 0}); }));
    EXPECT_FALSE(heard([&] { other.SetPosition({7, 0, 0}); }));

    // A watch outliving its object just ends.
    watch.Watch(&hand);
    world->DestroyImmediate(&hand.gameObject());
    EXPECT_EQ(watch.Watched(), nullptr);
    EXPECT_FALSE(heard([&] { other.SetPosition({8, 0, 0}); }));
}
