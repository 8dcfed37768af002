#include <gtest/gtest.h>

#include <algorithm>

#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/DrawCandidates.h"
#include "support/TestWorld.h"

using namespace engine;
using render::DrawCandidates;

namespace {

template <class T, class U> bool Holds(const std::vector<T*>& list, const U* item) {
    return std::find(list.begin(), list.end(), static_cast<const T*>(item)) != list.end();
}

// Stands in for the 3D view's rules: a static renderer is drawn by its
// chunk while `chunked`; a collider is drawn unless it is a trigger or its
// object has a renderer.
struct Rules {
    bool chunked = true;
    size_t generation = 0;
    void Refresh(DrawCandidates& candidates, const World& world) const {
        candidates.Refresh(
            world, generation, [](const Collider& c) { return !c.isTrigger() && !c.GetComponent<MeshRenderer>(); },
            [this](const MeshRenderer& r) { return !r.gameObject().isStatic || !chunked; });
    }
};

}  // namespace

TEST(DrawCandidatesTest, StaticSceneryIsSortedOutOnceAndComesBackWhenItsAnswerMayChange) {
    auto world = testing_support::MakeWorld();
    GameObject* facade = world->CreateGameObject("Facade");
    facade->isStatic = true;
    auto* facadeRenderer = facade->AddComponent<MeshRenderer>();
    auto* facadeCollider = facade->AddComponent<BoxCollider>();
    GameObject* car = world->CreateGameObject("Car");
    auto* carRenderer = car->AddComponent<MeshRenderer>();
    auto* carCollider = car->AddComponent<BoxCollider>();

    DrawCandidates candidates;
    Rules rules;
    rules.Refresh(candidates, *world);
    EXPECT_FALSE(Holds(candidates.Renderers(), facadeRenderer)) << "drawn by its chunk";
    EXPECT_FALSE(Holds(candidates.Colliders(), facadeCollider)) << "its renderer shows it";
    EXPECT_TRUE(Holds(candidates.Renderers(), carRenderer)) << "what is not static is judged every frame";
    EXPECT_FALSE(Holds(candidates.Colliders(), carCollider)) << "shown by the car's renderer";
    const uint64_t rebuilds = candidates.Rebuilds();
    rules.Refresh(candidates, *world);
    world->Step();
    rules.Refresh(candidates, *world);
    EXPECT_EQ(candidates.Rebuilds(), rebuilds) << "nothing changed: the lists are kept";

    // The chunks dropped (batching switched off): the facade is drawn on its own again.
    rules.chunked = false;
    ++rules.generation;
    rules.Refresh(candidates, *world);
    EXPECT_TRUE(Holds(candidates.Renderers(), facadeRenderer));

    // A new static object, and one switched off: seen at the next refresh.
    rules.chunked = true;
    GameObject* kerb = world->CreateGameObject("Kerb");
    kerb->isStatic = true;
    auto* kerbCollider = kerb->AddComponent<BoxCollider>();
    carRenderer->SetEnabled(false);
    rules.Refresh(candidates, *world);
    EXPECT_TRUE(Holds(candidates.Colliders(), kerbCollider)) << "a static collider with no renderer is drawn";
    EXPECT_FALSE(Holds(candidates.Renderers(), facadeRenderer));
    EXPECT_FALSE(Holds(candidates.Renderers(), carRenderer));

    // A volume that turns into a trigger leaves; back to solid, it returns.
    kerbCollider->SetTrigger(true);
    rules.Refresh(candidates, *world);
    EXPECT_FALSE(Holds(candidates.Colliders(), kerbCollider));
    kerbCollider->SetTrigger(false);
    rules.Refresh(candidates, *world);
    EXPECT_TRUE(Holds(candidates.Colliders(), kerbCollider));

    // Marked for destruction: no longer live, and gone once it is destroyed.
    world->Destroy(car);
    EXPECT_FALSE(DrawCandidates::Live(*carRenderer)) << "switched off";
    EXPECT_FALSE(DrawCandidates::Live(*carCollider)) << "on its way out";
    EXPECT_TRUE(DrawCandidates::Live(*kerbCollider));
    world->Step();
    rules.Refresh(candidates, *world);
    EXPECT_EQ(candidates.Colliders(), std::vector<Collider*>{kerbCollider});
}
