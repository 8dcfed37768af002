#pragma once
// A headless world on the game's own content (the AdsController template and
// settings), with the ads stand-in answering at once and short full-screen
// ads, so ad paths run in a few hundred frames.
#include <initializer_list>
#include <memory>
#include <string>

#include "platform/engine/World.h"
#include "support/TestWorld.h"

namespace adstest {

inline std::unique_ptr<engine::World> MakeAdsWorld(std::initializer_list<std::string> overrides = {}) {
    auto world = testing_support::MakeWorld(testing_support::GameContentDir());
    for (const char* base : {"ads.latencySeconds=0", "ads.showSeconds=1", "ads.autoCloseSeconds=0", "ads.fill=always",
                             "network.reachable=true", "analytics.latencySeconds=0", "analytics.writeFile=false"})
        world->settings.ApplyOverride(base);
    for (const auto& o : overrides) world->settings.ApplyOverride(o);
    return world;
}

// Runs frames until the condition holds; false after `maxSeconds` of real time.
inline bool RunUntil(engine::World& world, const std::function<bool()>& condition, float maxSeconds = 30) {
    return world.RunUntil(condition, maxSeconds);
}

}  // namespace adstest
