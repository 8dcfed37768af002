#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/EventList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/ValueEventList.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class Listening : public Component {};

struct Fixture {
    std::unique_ptr<World> world = testing_support::MakeWorld();
    std::vector<std::string> heard;
    Listening* Owner(const std::string& name) { return world->CreateGameObject(name)->AddComponent<Listening>(); }
};

}  // namespace

TEST(EventListTest, ADestroyedOwnersListenerIsNeverCalledAndIsDropped) {
    Fixture f;
    EventList list;
    Listening* mission = f.Owner("Mission");
    Listening* hud = f.Owner("Hud");
    list.AddListener(*mission, [&] { f.heard.push_back("mission"); });
    list.AddListener(hud->gameObject(), [&] { f.heard.push_back("hud"); });
    list.AddListener([&] { f.heard.push_back("unowned"); });
    list.Invoke();
    EXPECT_EQ(f.heard, (std::vector<std::string>{"mission", "hud", "unowned"}));

    f.world->Destroy(&mission->gameObject());
    list.Invoke();  // destroys happen at the end of the frame: still alive here
    f.world->RunFrames(1);
    f.heard.clear();
    list.Invoke();
    EXPECT_EQ(f.heard, (std::vector<std::string>{"hud", "unowned"}));
    EXPECT_EQ(list.ListenerCount(), 2);

    f.world->DestroyImmediate(&hud->gameObject());
    EXPECT_EQ(list.ListenerCount(), 1) << "an object's destruction drops the listeners bound to it or its parts";
}

TEST(EventListTest, AListenerThatDestroysAnotherOwnerMidRaiseStopsThatOwnersListener) {
    Fixture f;
    EventList list;
    Listening* first = f.Owner("First");
    Listening* second = f.Owner("Second");
    list.AddListener(*first, [&] {
        f.heard.push_back("first");
        f.world->DestroyImmediate(&second->gameObject());
    });
    list.AddListener(*second, [&] { f.heard.push_back("second"); });
    list.Invoke();
    EXPECT_EQ(f.heard, std::vector<std::string>{"first"});
}

TEST(EventListTest, ValueListenersAreBoundTheSameWay) {
    Fixture f;
    BoolEvent toggled;
    Listening* owner = f.Owner("Panel");
    std::vector<bool> got;
    toggled.AddListener(*owner, [&](bool on) { got.push_back(on); });
    toggled.Invoke(true);
    f.world->DestroyImmediate(&owner->gameObject());
    toggled.Invoke(false);
    EXPECT_EQ(got, std::vector<bool>{true});
    EXPECT_EQ(toggled.ListenerCount(), 0);
}
