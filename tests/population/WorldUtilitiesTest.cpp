#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/packages/vehicles/LaneNode.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "population/CarMusic.h"
#include "population/DeactivateSelf.h"
#include "population/ObjectPlacer.h"
#include "population/Rotation.h"
#include "support/TestWorld.h"

using namespace engine;
using game::CarMusic;
using game::DeactivateSelf;
using game::ObjectPlacer;

namespace {

class WorldUtilitiesTest : public ::testing::Test {
protected:
    void SetUp() override { world = testing_support::MakeWorld(); }

    // A road strip along +Z: `quads` quads of 4 x 6 m, each split along a
    // diagonal, at height 0 in the object's space.
    ObjectPlacer* Road(int quads, Vector3 at = {0, 0, 0}) {
        GameObject* road = world->CreateGameObject("Road");
        road->transform().SetPosition(at);
        auto* filter = road->AddComponent<MeshFilter>();
        for (int i = 0; i <= quads; ++i) {
            filter->vertices.push_back({-2, 0, 6.0f * i});
            filter->vertices.push_back({2, 0, 6.0f * i});
        }
        for (int i = 0; i < quads; ++i) {
            int a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
            filter->triangles.insert(filter->triangles.end(), {a, c, d, a, d, b});
        }
        auto* placer = road->AddComponent<ObjectPlacer>();
        placer->node = NodeTemplate();
        return placer;
    }
    GameObject* NodeTemplate() {
        if (!nodeTemplate) {
            nodeTemplate = world->CreateGameObject("Lane Node");
            nodeTemplate->AddComponent<LaneNode>();
            nodeTemplate->transform().SetRotation(math::Euler(0, 90, 0));
            nodeTemplate->SetActive(false);
        }
        return nodeTemplate;
    }
    static LaneNode* Lane(const Ref<GameObject>& object) { return object->GetComponent<LaneNode>(); }

    std::unique_ptr<World> world;
    GameObject* nodeTemplate = nullptr;
};

TEST_F(WorldUtilitiesTest, NodesFallOnTheStripsCentreLineOnePerQuad) {
    ObjectPlacer* placer = Road(3, {10, 0.02f, 0});
    std::vector<Vector3> points = placer->GetTriangulationCenteroidPoints();
    ASSERT_EQ(points.size(), 3u) << "both triangles of a quad share the diagonal's midpoint";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(points[i], Vector3(10, 0.02f, 3 + 6.0f * i));

    placer->distanceBetweenNodes = 7;  // farther than the 6 m between quads: measured from the last kept
    EXPECT_EQ(placer->GetTriangulationCenteroidPoints(), (std::vector<Vector3>{{10, 0.02f, 3}, {10, 0.02f, 15}}));
}

TEST_F(WorldUtilitiesTest, TrianglesWithoutAStrictlyLongestEdgeGiveNoNode) {
    GameObject* object = world->CreateGameObject("Shapes");
    auto* filter = object->AddComponent<MeshFilter>();
    const float h = std::sqrt(3.0f);
    filter->vertices = {{0, 0, 0}, {2, 0, 0}, {1, 0, h},       // equilateral
                        {0, 0, 10}, {4, 0, 10}, {2, 0, 11},    // isosceles, base longest
                        {0, 0, 20}, {1, 0, 23}, {2, 0, 20}};   // isosceles, two long sides
    filter->triangles = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    auto* placer = object->AddComponent<ObjectPlacer>();
    EXPECT_EQ(placer->GetTriangulationCenteroidPoints(), (std::vector<Vector3>{{2, 0, 10}}));
}

TEST_F(WorldUtilitiesTest, PlaceNodesLinksTheChainAndASecondRunJoinsOn) {
    ObjectPlacer* placer = Road(3);
    placer->PlaceNodes();
    ASSERT_EQ(placer->spawnedSpheres.size(), 3u);
    auto& s = placer->spawnedSpheres;
    EXPECT_EQ(s[1]->name, "Node 1");
    EXPECT_TRUE(s[0]->activeSelf()) << "copies of the hidden template are live";
    EXPECT_EQ(s[2]->transform().position(), Vector3(0, 0, 15));
    EXPECT_NEAR(s[2]->transform().eulerAngles().y, 90, 1e-3) << "the template's own rotation";
    EXPECT_EQ(Lane(s[1])->previousNode.Get(), Lane(s[0]));
    EXPECT_EQ(Lane(s[1])->nextNode.Get(), Lane(s[2]));
    for (int end : {0, 2}) {
        EXPECT_FALSE(Lane(s[end])->previousNode) << end;
        EXPECT_FALSE(Lane(s[end])->nextNode) << end;
    }

    placer->PlaceNodes();
    ASSERT_EQ(s.size(), 6u);
    EXPECT_EQ(s[3]->name, "Node 0");
    EXPECT_EQ(Lane(s[2])->nextNode.Get(), Lane(s[3])) << "linked across the join";
    EXPECT_EQ(Lane(s[3])->previousNode.Get(), Lane(s[2]));
    EXPECT_FALSE(Lane(s[5])->nextNode);
}

TEST_F(WorldUtilitiesTest, PlaceNodesWithoutATemplateOrMeshPlacesNothing) {
    ObjectPlacer* placer = Road(2);
    placer->node = nullptr;
    placer->PlaceNodes();
    EXPECT_TRUE(placer->spawnedSpheres.empty());
    GameObject* bare = world->CreateGameObject("Bare");
    auto* lonely = bare->AddComponent<ObjectPlacer>();
    lonely->node = NodeTemplate();
    lonely->PlaceNodes();
    EXPECT_TRUE(lonely->spawnedSpheres.empty());
}

TEST_F(WorldUtilitiesTest, RotationSpinsAboutTheOwnXAxis) {
    GameObject* fan = world->CreateGameObject("Fan");
    fan->transform().SetRotation(math::Euler(0, 90, 0));
    fan->AddComponent<game::Rotation>();
    world->Step();  // Start
    Vector3 axis = fan->transform().right();
    Vector3 before = fan->transform().up();
    world->RunFor(0.1f);
    EXPECT_NEAR(math::SignedAngle(before, fan->transform().up(), axis), 80, 3) << "800 degrees a second";
    EXPECT_NEAR(math::Angle(axis, fan->transform().right()), 0, 0.5f);
}

TEST_F(WorldUtilitiesTest, DeactivateSelfHidesAfterItsTimeAndEachShowingSchedulesOneMore) {
    GameObject* flash = world->CreateGameObject("Flash");
    flash->AddComponent<DeactivateSelf>()->timeToWait = 1;
    world->RunFor(0.9f);
    EXPECT_TRUE(flash->activeSelf());
    world->RunFor(0.2f);
    EXPECT_FALSE(flash->activeSelf());

    flash->SetActive(true);  // first showing: due at +1 s
    world->RunFor(0.5f);
    flash->SetActive(false);
    flash->SetActive(true);  // second showing: due at +1.5 s
    world->RunFor(0.6f);
    EXPECT_FALSE(flash->activeSelf()) << "the first scheduled call hides it";
}

class CarMusicTest : public WorldUtilitiesTest {
protected:
    void SetUp() override {
        WorldUtilitiesTest::SetUp();
        auto& clips = world->System<AudioSystem>().Clips();
        for (const char* name : {"Song A", "Song B", "Song C"}) clips.Add(std::make_shared<AudioClip>(name, 1.0f));
        radio = world->CreateGameObject("Radio");
        radio->SetActive(false);
        source = radio->AddComponent<AudioSource>();
        source->playOnAwake = false;
        music = radio->AddComponent<CarMusic>();
    }
    std::string Playing() const { return source->isPlaying() ? source->clip : std::string("(silence)"); }

    GameObject* radio = nullptr;
    AudioSource* source = nullptr;
    CarMusic* music = nullptr;
};

TEST_F(CarMusicTest, ShuffledPlaylistPlaysThroughAndWrapsBothWays) {
    music->carSongs = {"Song A", "Song B", "Song C"};
    radio->SetActive(true);
    std::vector<std::string> order = music->carSongs;
    std::vector<std::string> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"Song A", "Song B", "Song C"}));
    EXPECT_EQ(music->currentIndex, 0);
    EXPECT_EQ(Playing(), order[0]);

    music->Perv();
    EXPECT_EQ(music->currentIndex, 2) << "back from the first song is the last";
    EXPECT_EQ(Playing(), order[2]);
    music->Next();
    EXPECT_EQ(music->currentIndex, 0);

    world->RunFor(1.2f);  // the song ends: the next one starts by itself
    EXPECT_EQ(music->currentIndex, 1);
    EXPECT_EQ(Playing(), order[1]);
}

TEST_F(CarMusicTest, OneSongReplaysAndNextAndPervStayOnIt) {
    music->carSongs = {"Song B"};
    radio->SetActive(true);
    world->RunFor(1.5f);
    EXPECT_EQ(Playing(), "Song B");
    music->Next();
    EXPECT_EQ(music->currentIndex, 0);
    music->Perv();
    EXPECT_EQ(music->currentIndex, 0);
    EXPECT_EQ(Playing(), "Song B");
}

TEST_F(CarMusicTest, ToggleMutesShowsItsImagesAndThePlaylistRunsOn) {
    music->carSongs = {"Song A", "Song B"};
    GameObject* ui = world->CreateGameObject("Radio UI");
    auto* toggle = ui->AddComponent<Toggle>();
    auto* mark = world->CreateGameObject("Check")->AddComponent<Image>();
    auto* off = world->CreateGameObject("Off")->AddComponent<Image>();
    music->radioToggle = toggle;
    music->checkMark = mark;
    music->radioOffImage = off;
    music->radioControls = {"RadioOn", "RadioOff"};
    radio->SetActive(true);

    toggle->SetIsOn(false);
    music->TogglePlayPause();
    EXPECT_TRUE(source->mute);
    EXPECT_EQ(mark->sprite, "RadioOff");
    EXPECT_TRUE(off->gameObject().activeSelf());
    world->RunFor(1.2f);
    EXPECT_EQ(music->currentIndex, 1) << "muted, the songs still advance";

    toggle->SetIsOn(true);
    music->TogglePlayPause();
    EXPECT_FALSE(source->mute);
    EXPECT_EQ(mark->sprite, "RadioOn");
    EXPECT_FALSE(off->gameObject().activeSelf());
}

TEST_F(CarMusicTest, AnEmptyPlaylistStaysSilent) {
    radio->SetActive(true);
    music->Next();
    music->Perv();
    world->RunFor(0.5f);
    EXPECT_EQ(Playing(), "(silence)");
}

TEST(CarRadioTemplateTest, TheShippedRadioPlaysItsSynthesisedSongs) {
    auto world = testing_support::MakeWorld(testing_support::GameContentDir());
    GameObject* radio = world->InstantiateTemplate("CarRadio");
    ASSERT_NE(radio, nullptr);
    auto* music = radio->GetComponent<CarMusic>();
    auto* source = radio->GetComponent<AudioSource>();
    ASSERT_TRUE(music && source);
    ASSERT_EQ(music->carSongs.size(), 3u);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GT(source->clipLength(), 1) << source->clip << " is a real clip of the sound library";
}

}  // namespace
