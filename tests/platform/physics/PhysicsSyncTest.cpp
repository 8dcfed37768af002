#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Physics.h"

using namespace engine;
using namespace physicstest;

namespace {

// A wall 10 m ahead of the origin, held by a parent with no physics of its own.
struct HeldWall {
    std::unique_ptr<World> world = testing_support::MakeWorld();
    GameObject* holder = Place(*world, "Holder", {0, 0, 0});
    GameObject* wall = Box(*world, "Wall", {0, 0, 10});
    HeldWall() {
        wall->transform().SetParent(&holder->transform());
        world->Step();
    }
    // Distance to the wall straight ahead, -1 when nothing is hit.
    float Ahead() const {
        RaycastHit hit;
        return Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::Infinity, ~(1 << 9)) ? hit.distance : -1;
    }
};

struct ChangeCase {
    const char* name;
    const char* what;
    std::function<void(HeldWall&)> change;
    float distance;
};

class PhysicsSyncTest : public ::testing::TestWithParam<ChangeCase> {};

}  // namespace

// Whatever changes the wall, the very next query sees it, with no step between.
TEST_P(PhysicsSyncTest, TheNextQuerySeesTheChange) {
    HeldWall scene;
    ASSERT_NEAR(scene.Ahead(), 9.5f, 1e-3f);
    GetParam().change(scene);
    EXPECT_NEAR(scene.Ahead(), GetParam().distance, 1e-3f) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PhysicsSyncTest,
    ::testing::Values(
        ChangeCase{"ParentMoved", "its parent moved", [](HeldWall& s) { s.holder->transform().SetPosition({0, 0, -4}); }, 5.5f},
        ChangeCase{"ParentReparented", "its parent went under a moved object",
                   [](HeldWall& s) {
                       GameObject* mover = Place(*s.world, "Mover", {0, 0, 3});
                       s.holder->transform().SetParent(&mover->transform(), false);
                   },
                   12.5f},
        ChangeCase{"ParentScaled", "its parent was scaled", [](HeldWall& s) { s.holder->transform().SetLocalScale({1, 1, 0.5f}); },
                   4.75f},
        ChangeCase{"LayerSkipped", "its layer is one the ray skips", [](HeldWall& s) { s.wall->SetLayer(9); }, -1},
        ChangeCase{"SizeWrittenByName", "its size was written by name",
                   [](HeldWall& s) {
                       auto* box = s.wall->GetComponent<BoxCollider>();
                       LoadContext ctx(*s.world, "probe");
                       box->Type()->FindField("size")->read(box, nlohmann::json::array({1, 1, 5}), ctx);
                   },
                   7.5f},
        ChangeCase{"SwitchedOffAndOn", "it was switched off and on again",
                   [](HeldWall& s) {
                       s.wall->GetComponent<Collider>()->SetEnabled(false);
                       s.holder->transform().SetPosition({0, 0, 2});
                       s.wall->GetComponent<Collider>()->SetEnabled(true);
                   },
                   11.5f}),
    [](const ::testing::TestParamInfo<ChangeCase>& param) { return std::string(param.param.name); });

namespace {

// Disables `target` when its own object's trigger is entered.
class DisableOnEnter : public Component {
public:
    Ref<Collider> target;
    void OnTriggerEnter(Collider&) override {
        if (Collider* c = target.Get()) c->SetEnabled(false);
    }
};

std::vector<std::string> LinesWith(const std::string& part) {
    std::vector<std::string> out;
    for (const std::string& line : Journal())
        if (line.find(part) != std::string::npos) out.push_back(line);
    return out;
}

}  // namespace

// Contacts are kept per changed pair: they must still come in the order of
// the colliders' stable ids, repeat exactly, and stay quiet while at rest.
TEST(PhysicsContactOrderTest, EntersAndExitsComeInStableOrderAndRestingContactsStayQuiet) {
    auto run = [] {
        Journal().clear();
        auto world = testing_support::MakeWorld();
        Ground(*world)->AddComponent<ContactJournal>();
        std::vector<Rigidbody*> balls;
        // Created left to right B0, B1, B2 but placed out of that order.
        for (float x : {4.0f, -4.0f, 0.0f}) {
            std::string name = "B" + std::to_string(balls.size());
            balls.push_back(Body(Ball(*world, name.c_str(), {x, 1, 0})));
        }
        world->RunFor(4);
        EXPECT_EQ(LinesWith("Ground.CollisionEnter"),
                  (std::vector<std::string>{"Ground.CollisionEnter:B0", "Ground.CollisionEnter:B1",
                                            "Ground.CollisionEnter:B2"}));
        for (Rigidbody* rb : balls) EXPECT_TRUE(rb->IsSleeping()) << "at rest";
        EXPECT_TRUE(LinesWith("Exit").empty()) << "a resting contact does not flicker";

        // One lifted off its sleeping neighbours' floor leaves and lands again.
        balls[1]->transform().SetPosition({-4, 3, 0});
        world->RunFor(2);
        EXPECT_EQ(LinesWith("Ground.CollisionExit"), (std::vector<std::string>{"Ground.CollisionExit:B1"}));
        EXPECT_EQ(LinesWith("Ground.CollisionEnter:B1").size(), 2u);

        // The floor goes: the exits of all three at once, by id.
        Journal().clear();
        world->Find("Ground")->GetComponent<Collider>()->SetEnabled(false);
        EXPECT_EQ(LinesWith("Ground.CollisionExit"),
                  (std::vector<std::string>{"Ground.CollisionExit:B0", "Ground.CollisionExit:B1",
                                            "Ground.CollisionExit:B2"}));
        return Journal();
    };
    std::vector<std::string> first = run();
    EXPECT_EQ(run(), first);
}

// A hook that switches a collider off in the middle of a step's deliveries:
// that collider's pending enter is dropped, and it enters again once back.
TEST(PhysicsContactOrderTest, AColliderSwitchedOffByAHookMissesTheRestOfTheStep) {
    Journal().clear();
    auto world = testing_support::MakeWorld();
    GameObject* first = Box(*world, "First", {0, 0, 0}, {2, 2, 2});
    GameObject* second = Box(*world, "Second", {0.5f, 0, 0}, {2, 2, 2});
    for (GameObject* zone : {first, second}) {
        zone->GetComponent<Collider>()->SetTrigger(true);
        zone->AddComponent<ContactJournal>();
    }
    first->AddComponent<DisableOnEnter>()->target = second->GetComponent<Collider>();
    Body(Ball(*world, "Ball", {0, 0, 0}), false);
    FixedStep(*world);
    EXPECT_EQ(Count("First.TriggerEnter:Ball"), 1);
    EXPECT_EQ(Count("Second.TriggerEnter:Ball"), 0) << "off before its turn came";
    EXPECT_EQ(Count("Second.TriggerExit:Ball"), 0) << "never entered, never left";
    FixedStep(*world);
    EXPECT_EQ(Count("Second.TriggerEnter:Ball"), 0);

    first->GetComponent<DisableOnEnter>()->SetEnabled(false);
    second->GetComponent<Collider>()->SetEnabled(true);
    FixedStep(*world);
    EXPECT_EQ(Count("Second.TriggerEnter:Ball"), 1);
    EXPECT_EQ(Count("First.TriggerStay:Ball"), 2);
}
