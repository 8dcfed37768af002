#include <gtest/gtest.h>

#include <optional>

#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UISystem.h"
#include "population/PopulationTestScene.h"

namespace {

using namespace poptest;

struct Person {
    GameObject* object;
    AICharacterHealth& health() const { return *object->GetComponent<AICharacterHealth>(); }
    AICharacterControl& control() const { return *object->GetComponent<AICharacterControl>(); }
    Animator& animator() const { return *object->GetComponent<Animator>(); }
};

Person SpawnPerson(PopulationScene& s, const Vector3& at = {5, 0.05f, 10}) {
    Person p{s.Spawn("Pedestrian", at)};
    s.world->RunFor(0.1f);
    return p;
}

// A hit during a reaction lowers health but starts no second reaction; the
// hit that reaches 0 kills: ragdoll on, the person's control off, removal 2 s later.
TEST(AICharacterHealthTest, HitsDuringAReactionCountAndTheLastOneKills) {
    PopulationScene s = MakePopulationScene();
    Person p = SpawnPerson(s);
    p.health().health = 30;
    int deaths = 0;
    p.health().OnDeath.AddListener([&deaths] { ++deaths; });

    Vector3 before = p.object->transform().position();
    Vector3 back = -p.object->transform().forward();
    p.health().TakeDamage(25, 3);
    EXPECT_FLOAT_EQ(p.health().health, 5);
    EXPECT_TRUE(p.health().reactingToHit);
    s.world->RunFor(0.05f);
    EXPECT_FALSE(p.animator().GetCurrentAnimatorStateInfo(0).IsName("React3")) << "reactions wait 0.125 s";
    s.world->RunFor(0.15f);
    EXPECT_TRUE(p.animator().GetCurrentAnimatorStateInfo(0).IsName("React3"));
    EXPECT_GT(math::Dot(p.object->transform().position() - before, back), 0.04f) << "knocked back";

    p.health().TakeDamage(25, 1);
    EXPECT_FLOAT_EQ(p.health().health, 0);
    EXPECT_TRUE(p.health().isDead);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(p.object->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_FALSE(p.object->GetComponent<NavMeshAgent>()->IsEnabled());
    EXPECT_FALSE(p.control().IsEnabled());
    Transform* figure = p.object->transform().Find("Body");
    ASSERT_NE(figure, nullptr);
    auto bones = figure->gameObject().GetComponentsInChildren<Rigidbody>();
    ASSERT_FALSE(bones.empty());
    for (const Rigidbody* bone : bones) EXPECT_FALSE(bone->isKinematic()) << "the limbs fall freely";

    p.health().TakeDamage(25, 0);
    EXPECT_EQ(deaths, 1) << "the dead take no more damage";
    Ref<GameObject> body(p.object);
    s.world->RunFor(1.8f);
    EXPECT_TRUE(body) << "the body lies for 2 s";
    s.world->RunFor(0.3f);
    EXPECT_FALSE(body);
}

// Pedestrians, gang members and officers carry a bar over the head, hidden
// until a hit lands, filled by health / 100, drawn above the person through
// the main camera and gone when the person dies.
TEST(AICharacterHealthTest, TheOverheadBarShowsOnceHurtAndGoesAtDeath) {
    for (const char* kind : {"Pedestrian", "GangMember", "PoliceOfficer"}) {
        SCOPED_TRACE(kind);
        PopulationScene s = MakePopulationScene();
        Person p{s.Spawn(kind, {1, 0.05f, 0})};
        p.control().state = NPCState::Muck;
        s.world->RunFor(0.1f);
        Image* fill = p.health().overheadHealthbar.Get();
        ASSERT_NE(fill, nullptr) << "the template binds its bar";
        Canvas* bar = fill->GetComponentInParent<Canvas>();
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->IsWorldSpace());
        auto drawn = [&] {
            for (const UIDrawItem& item : s.world->System<UISystem>().CollectDrawItems())
                if (item.object == &fill->gameObject()) return std::optional<UIDrawItem>(item);
            return std::optional<UIDrawItem>();
        };
        EXPECT_FALSE(bar->gameObject().activeInHierarchy()) << "unhurt, no bar";
        EXPECT_FALSE(drawn());

        p.health().TakeDamage(30, 0);
        s.world->RunFrames(1);
        EXPECT_TRUE(bar->gameObject().activeInHierarchy());
        EXPECT_FLOAT_EQ(fill->fillAmount(), 0.7f);
        std::optional<UIDrawItem> item = drawn();
        ASSERT_TRUE(item) << "seen from the player's camera";
        EXPECT_FLOAT_EQ(item->fillAmount, 0.7f);
        Vector3 head = s.rig->GetComponentInChildren<Camera>()->WorldToScreenPoint(
            p.object->transform().position() + Vector3(0, 1.8f, 0));
        EXPECT_LT(item->screenRect.max.y, head.y) << "above the head";
        EXPECT_NEAR(item->screenRect.center().x, head.x, 0.5f * item->screenRect.width());

        p.health().TakeDamage(100, 0);
        EXPECT_FALSE(bar->gameObject().activeInHierarchy()) << "a body lies without a bar";
        EXPECT_FALSE(drawn());
    }
}

TEST(AICharacterHealthTest, InvinciblePeopleIgnoreDamage) {
    PopulationScene s = MakePopulationScene();
    Person p = SpawnPerson(s);
    p.health().invincible = true;
    p.health().TakeDamage(500, 0);
    EXPECT_FLOAT_EQ(p.health().health, 100);
    EXPECT_FALSE(p.health().reactingToHit);
    EXPECT_FALSE(p.health().isDead);
}

TEST(AICharacterHealthTest, ReactionFiveStartsWithoutTheDelay) {
    PopulationScene s = MakePopulationScene();
    Person p = SpawnPerson(s);
    p.health().TakeDamage(10, 5);
    s.world->RunFor(0.1f);  // any other reaction would still be waiting
    EXPECT_TRUE(p.animator().GetCurrentAnimatorStateInfo(0).IsName("React5") ||
                p.animator().GetNextAnimatorStateInfo(0).IsName("React5"));
}

// One star for any death but a gang member's, and only once the first-run
// tutorial was cleared.
TEST(AICharacterHealthTest, DeathsRaiseTheWantedLevelByKind) {
    struct Case {
        const char* name;
        bool goon;
        bool police;
        int firstTimeCleared;
        int stars;
    };
    for (const Case& c : {Case{"pedestrian", false, false, 1, 1}, Case{"gang member", true, false, 1, 0},
                          Case{"police officer", false, true, 1, 1}, Case{"during the tutorial", false, false, 0, 0}}) {
        SCOPED_TRACE(c.name);
        PopulationScene s = MakePopulationScene();
        Utils::isFirstTime(c.firstTimeCleared);
        Person p = SpawnPerson(s);
        p.control().isGoon = c.goon;
        p.control().isPolice = c.police;
        p.health().TakeDamage(200, 0);
        EXPECT_EQ(s.gsm->wantedStars, c.stars);
    }
}

// An officer's death frees the police slot 15 s later through the spawner on
// the main camera's rig, and takes his car away at once; without a spawner
// nothing is freed.
TEST(AICharacterHealthTest, PoliceDeathFreesTheSlotLaterAndRemovesTheCar) {
    for (bool withSpawner : {true, false}) {
        SCOPED_TRACE(withSpawner ? "spawner on the camera rig" : "no spawner");
        PopulationScene s = MakePopulationScene({.withSpawner = withSpawner});
        CreateAI* spawner = withSpawner ? s.spawner : s.rig->AddComponent<CreateAI>();
        if (!withSpawner) {
            // A spawner elsewhere than on the main camera's rig is not the one told.
            s.world->Destroy(spawner);
            spawner = s.world->CreateGameObject("Other")->AddComponent<CreateAI>();
        }
        spawner->createHumans = false;
        spawner->createPolice = false;  // the star of the officer's death must not bring the next car here
        GameObject* car = s.world->CreateGameObject("Police Car");
        Person officer = SpawnPerson(s);
        officer.control().isPolice = true;
        officer.control().policeCar = car;
        spawner->policeOfficers.emplace_back(officer.object);
        spawner->policeCars.emplace_back(car);
        Ref<GameObject> carRef(car);

        officer.health().TakeDamage(200, 0);
        s.world->RunFrames(1);
        EXPECT_EQ(static_cast<bool>(carRef), !withSpawner) << "the car goes with its officer";
        s.world->RunFor(14.5f);
        EXPECT_EQ(spawner->policeCars.size(), 1u) << "the slot stays taken for 15 s";
        s.world->RunFor(0.7f);
        EXPECT_EQ(spawner->policeCars.size(), withSpawner ? 0u : 1u);
        EXPECT_EQ(spawner->policeOfficers.size(), withSpawner ? 0u : 1u);
    }
}

}  // namespace
