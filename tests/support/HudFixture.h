#pragma once
// A city stay in miniature: the HUD with every widget, a game state manager,
// a player object and one respawn point (tests/data/content/scenes/HudTest.json).
#include <gtest/gtest.h>

#include "core/GameStateManager.h"
#include "hud/UIManager.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace testing_support {

class HudFixture : public ::testing::Test {
protected:
    void SetUp() override {
        world = MakeWorld();
        ASSERT_NE(world->Scenes().LoadSceneNow("HudTest"), nullptr);
        world->Step();
    }
    game::UIManager& ui() { return *game::UIManager::Instance(); }
    game::GameStateManager& gsm() { return *game::GameStateManager::Instance(); }
    engine::GameObject& Object(const char* nameOrPath) {
        engine::GameObject* o = nullptr;
        for (engine::GameObject* g : world->AllObjects())
            if (g->name == nameOrPath || g->Path() == nameOrPath) o = g;
        EXPECT_NE(o, nullptr) << nameOrPath;
        return *o;
    }
    std::string TextOf(const char* name) { return Object(name).GetComponent<engine::Text>()->text; }
    std::unique_ptr<engine::World> world;
};

}  // namespace testing_support
