#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string_view>

#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/input/TouchInput.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Every object's path and pose, and every registered field, of the whole world,
// but whether a nav mesh was read from its cache or baked: a run that finds the
// cache stale (another compiler rounds the city's geometry differently, so its
// key differs) bakes the same mesh the next run reads.
size_t StateHash(World& world) {
    std::ostringstream state;
    state.precision(6);
    for (GameObject* o : world.AllObjects()) {
        Vector3 p = o->transform().position();
        state << o->Path() << o->activeSelf() << p.x << ',' << p.y << ',' << p.z << ';';
        for (const auto& c : o->Components())
            if (const ComponentType* type = c->Type())
                type->ForEachField([&](const FieldInfo& f) {
                    if (std::string_view(f.name) != "loadedFromCache") state << f.name << '=' << f.write(c.get()).dump();
                });
    }
    return std::hash<std::string>{}(state.str());
}

size_t RunPlayScene(float forward = 1) {
    auto world = testing_support::MakeWorld(testing_support::GameContentDir());
    EXPECT_NE(world->Scenes().LoadSceneNow("Play"), nullptr);
    auto& script = world->System<TouchInput>().Script();
    script.SetAxis("Joystick Move Y", forward);
    world->RunFrames(90);
    script.PressButton("Jump");
    script.HoldButton("Dash");
    world->RunFrames(90);
    script.SetAxis("Joystick Move X", -0.6f);
    world->RunFrames(120);
    return StateHash(*world);
}

}  // namespace

// The same scene and input give the same world, frame for frame.
TEST(DeterminismTest, ThePlaySceneRunsTheSameTwice) {
    size_t first = RunPlayScene();
    size_t second = RunPlayScene();
    EXPECT_EQ(first, second);
    EXPECT_NE(first, RunPlayScene(-1)) << "the hash sees where the player went";
}
