/*
 * Tests two separate analytics paths on the headless ads world. One is the handler component,
 * which looks at reachability when it starts, waits for the platform service's dependency check
 * and then switches collection on. The other records custom events in memory and, when
 * analytics.writeFile is on, writes each as a JSON line in the data directory. The file tests
 * point CITY_DATA_DIR at a directory of their own before they build a world.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "AdsTestWorld.h"
#include "ads/AnalyticsEvents.h"
#include "ads/AnalyticsHandler.h"
#include "platform/engine/Log.h"
#include "platform/packages/analytics/EventAnalytics.h"
#include "platform/packages/analytics/PlatformAnalytics.h"

using namespace engine;
using game::AnalyticsHandler;

namespace {

AnalyticsHandler* AddHandler(World& world, const char* name) {
    return world.CreateGameObject(name)->AddComponent<AnalyticsHandler>();
}

}  // namespace

TEST(AnalyticsHandlerTest, ASecondHandlerDestroysItselfAndTheFirstStays) {
    auto world = adstest::MakeAdsWorld();
    AnalyticsHandler* first = AddHandler(*world, "First");
    world->RunFrames(2);
    // Once the next frames have run this pointer is stale, because the duplicate's whole object is
    // removed. It must not be dereferenced.
    AnalyticsHandler* second = AddHandler(*world, "Second");
    world->RunFrames(2);
    EXPECT_EQ(AnalyticsHandler::instance(), first);
    EXPECT_EQ(world->Find("Second"), nullptr);
    auto handlers = world->FindObjectsOfType<AnalyticsHandler>(true);
    ASSERT_EQ(handlers.size(), 1u);
    EXPECT_EQ(handlers[0], first);
    EXPECT_EQ(world->System<analytics::PlatformAnalytics>().ChecksStarted(), 1) << "only the first started the service";
    (void)second;
}

TEST(AnalyticsHandlerTest, OnlineStartSwitchesCollectionOnAndEventsFlow) {
    auto world = adstest::MakeAdsWorld({"analytics.latencySeconds=0.5"});
    AnalyticsHandler* handler = AddHandler(*world, "Analytics");
    auto& platform = world->System<analytics::PlatformAnalytics>();
    handler->_SendEvents("too early");
    // The check takes 0.5 s, about 30 frames: 10 are too few, 40 in all are enough.
    world->RunFrames(10);
    EXPECT_FALSE(handler->isAnalyticsEnabled) << "the check answers after its latency";
    world->RunFrames(30);
    EXPECT_TRUE(handler->isAnalyticsEnabled);
    EXPECT_TRUE(platform.IsCollectionEnabled());
    handler->_SendEvents("level_up");
    // The early event is absent, so events sent before collection starts are dropped, not queued.
    EXPECT_EQ(platform.LoggedEvents(), std::vector<std::string>{"level_up"});
}

TEST(AnalyticsHandlerTest, OfflineStartNeverEnablesCollectionEvenWhenTheNetworkReturns) {
    auto world = adstest::MakeAdsWorld({"network.reachable=false"});
    AnalyticsHandler* handler = AddHandler(*world, "Analytics");
    world->RunFrames(5);
    world->settings.ApplyOverride("network.reachable=true");
    // About two seconds online start no check, which shows that reachability is read at the
    // handler's start and not polled.
    world->RunFrames(120);
    auto& platform = world->System<analytics::PlatformAnalytics>();
    EXPECT_FALSE(handler->isAnalyticsEnabled);
    EXPECT_FALSE(platform.IsCollectionEnabled());
    EXPECT_EQ(platform.ChecksStarted(), 0);
    handler->_SendEvents("dropped");
    EXPECT_TRUE(platform.LoggedEvents().empty());
}

TEST(AnalyticsHandlerTest, UnavailableDependenciesAreLoggedWithTheirStatus) {
    LogCapture log;
    auto world = adstest::MakeAdsWorld({"analytics.dependencyStatus=3"});
    AnalyticsHandler* handler = AddHandler(*world, "Analytics");
    world->RunFrames(5);
    EXPECT_FALSE(handler->isAnalyticsEnabled);
    EXPECT_TRUE(log.Contains("Could not resolve all analytics dependencies: dependency status 3"));
    auto& platform = world->System<analytics::PlatformAnalytics>();
    EXPECT_EQ(platform.DefaultInstance(), nullptr);
    // Asking the platform directly has no effect either, since the failed check left no default
    // instance.
    platform.SetAnalyticsCollectionEnabled(true);
    EXPECT_FALSE(platform.IsCollectionEnabled()) << "no app, no collection";
}

// Gives each test a private data directory through CITY_DATA_DIR. The variable is process-wide, so
// tests sharing a process must not run at the same time.
class EventAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("CITY_DATA_DIR");
        // Copied into a string, because the setenv below may invalidate the pointer getenv
        // returned.
        previous = old ? old : "";
        // Process id and test name keep test processes running side by side apart.
        dir = std::filesystem::temp_directory_path() /
              ("city-analytics-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        ::setenv("CITY_DATA_DIR", dir.c_str(), 1);
    }
    void TearDown() override {
        ::setenv("CITY_DATA_DIR", previous.c_str(), 1);
        std::filesystem::remove_all(dir);
    }
    // A missing file yields an empty list. A line that is not complete JSON makes parse throw and
    // fails the test, so an unescaped newline in an event name would show up here.
    std::vector<nlohmann::json> FileLines() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    std::filesystem::path dir;
    std::string previous;
};

TEST_F(EventAnalyticsTest, EventsReachMemoryAndOneJsonLineEachInTheDataDirectory) {
    auto world = adstest::MakeAdsWorld({"analytics.writeFile=true"});
    // Three frames first, so that the recorded frame number is a known non-zero value.
    world->RunFrames(3);
    analytics::EventAnalytics::CustomEvent("Main Menu");
    analytics::EventAnalytics::CustomEvent("Mission 2 \"Started\"\n");
    analytics::EventAnalytics::CustomEvent("Main Menu");
    auto& events = world->System<analytics::EventAnalytics>();
    EXPECT_EQ(events.Count("Main Menu"), 2);
    ASSERT_EQ(events.Recorded().size(), 3u);
    EXPECT_EQ(events.Recorded()[0].frame, 3u);
    EXPECT_EQ(analytics::EventAnalytics::DefaultPath(), dir / "analytics.jsonl");

    // The world is still alive here, so the lines must have reached the file already and cannot
    // wait for its destruction.
    auto lines = FileLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "Main Menu");
    EXPECT_EQ(lines[1]["event"], "Mission 2 \"Started\"\n") << "quotes and newlines cannot break a line";
    EXPECT_EQ(lines[0]["frame"], 3);
}

TEST_F(EventAnalyticsTest, NamelessEventsAreDroppedAndAnUnwritableFileKeepsEventsInMemory) {
    // Opening a directory for writing fails even with root rights, which a read-only file would
    // not guarantee.
    std::filesystem::create_directories(dir / "analytics.jsonl");  // a directory where the file should be
    LogCapture log;
    auto world = adstest::MakeAdsWorld({"analytics.writeFile=true"});
    auto& events = world->System<analytics::EventAnalytics>();
    events.SendCustomEvent("");
    events.SendCustomEvent("Gameplay");
    events.SendCustomEvent("Game Paused");
    EXPECT_EQ(events.Recorded().size(), 2u);
    EXPECT_TRUE(log.Contains("Analytics: an event without a name was dropped"));
    EXPECT_EQ(log.Count("Analytics: cannot open"), 1) << "reported once";
}

TEST(AnalyticsEventsTest, MissionEventsNameTheZeroBasedIndexAndReachTheService) {
    auto world = adstest::MakeAdsWorld();
    using game::AnalyticsEvents;
    // The index goes in unchanged, so the first mission reads as Mission 0.
    EXPECT_EQ(AnalyticsEvents::MissionStarted(0), "Mission 0 Started");
    EXPECT_EQ(AnalyticsEvents::MissionCompleted(7), "Mission 7 Completed");
    EXPECT_EQ(AnalyticsEvents::MissionFailed(12), "Mission 12 Failed");
    AnalyticsEvents::Send(AnalyticsEvents::GamePaused);
    AnalyticsEvents::Send(AnalyticsEvents::MissionStarted(3));
    auto& events = world->System<analytics::EventAnalytics>();
    EXPECT_EQ(events.Count("Game Paused"), 1);
    EXPECT_EQ(events.Count("Mission 3 Started"), 1);
}
