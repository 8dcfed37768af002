#include "platform/packages/timeline/TimelineSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/World.h"
#include "platform/packages/timeline/TimelinePlayer.h"

namespace engine {

std::optional<double> TimelineSystem::AssetDuration(const std::string& name) {
    if (auto it = assets.find(name); it != assets.end()) return it->second;
    std::optional<double> duration;
    std::string file = "timelines/" + name + ".json";
    Result<nlohmann::json> read;
    const nlohmann::json& document = read.value;
    if (name.empty() || name.find("..") != std::string::npos || name.find_first_of("/\\") != std::string::npos) {
        Log::Error("Timeline: '" + name + "' is not a timeline asset name");
    } else if (read = SceneLoader::ReadJsonFile(world.ContentDir() / file); !read.ok()) {
        Log::Error("Timeline asset '" + name + "' not loaded: " + read.ErrorText());
    } else if (!document.is_object() || !document.contains("duration") || !document["duration"].is_number() ||
               !std::isfinite(document["duration"].get<double>()) || document["duration"].get<double>() < 0) {
        Log::Error(file + ": duration: a timeline asset needs a \"duration\" of 0 or more seconds");
    } else {
        duration = document["duration"].get<double>();
    }
    assets[name] = duration;
    return duration;
}

void TimelineSystem::AddAsset(const std::string& name, double duration) {
    assets[name] = std::isfinite(duration) ? std::max(0.0, duration) : 0.0;
}

void TimelineSystem::Add(TimelinePlayer& player) {
    for (const auto& d : players)
        if (d.Get() == &player) return;
    players.emplace_back(&player);
}

void TimelineSystem::Remove(TimelinePlayer& player) {
    std::erase_if(players, [&](const Ref<TimelinePlayer>& d) { return !d || d.Get() == &player; });
}

void TimelineSystem::Animate(float dt) {
    std::vector<Ref<TimelinePlayer>> snapshot = players;
    for (const auto& ref : snapshot)
        if (TimelinePlayer* player = ref.Get(); player && player->IsActiveAndEnabled()) player->Advance(dt);
}

}  // namespace engine
