/*
 * Keeps asset durations by name and steps the registered directors. AssetDuration reads a file on
 * the first request and answers later ones from the map, which AddAsset fills from code. Animate
 * passes the step's time to the directors that are still alive and enabled.
 */
#include "platform/packages/timeline/TimelineSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/World.h"
#include "platform/packages/timeline/PlayableDirector.h"

namespace engine {

std::optional<double> TimelineSystem::AssetDuration(const std::string& name) {
    if (auto it = assets.find(name); it != assets.end()) return it->second;
    std::optional<double> duration;
    std::string file = "timelines/" + name + ".json";
    nlohmann::json document;
    std::string error;
    // The name becomes part of a path, so an empty one, or one with ".." or a slash, is rejected
    // before a file is read.
    if (name.empty() || name.find("..") != std::string::npos || name.find_first_of("/\\") != std::string::npos) {
        Log::Error("Timeline: '" + name + "' is not a timeline asset name");
    } else if (!SceneLoader::ReadJsonFile(world.ContentDir() / file, document, error)) {
        Log::Error("Timeline asset '" + name + "' not loaded: " + error);
    } else if (!document.is_object() || !document.contains("duration") || !document["duration"].is_number() ||
               !std::isfinite(document["duration"].get<double>()) || document["duration"].get<double>() < 0) {
        Log::Error(file + ": duration: a timeline asset needs a \"duration\" of 0 or more seconds");
    } else {
        duration = document["duration"].get<double>();
    }
    // Failures are stored too, as an empty value, so a broken asset is neither read nor logged
    // again.
    assets[name] = duration;
    return duration;
}

void TimelineSystem::AddAsset(const std::string& name, double duration) {
    assets[name] = std::isfinite(duration) ? std::max(0.0, duration) : 0.0;
}

void TimelineSystem::Add(PlayableDirector& director) {
    // A second entry would advance the director twice per step.
    for (const auto& d : directors)
        if (d.Get() == &director) return;
    directors.emplace_back(&director);
}

void TimelineSystem::Remove(PlayableDirector& director) {
    std::erase_if(directors, [&](const Ref<PlayableDirector>& d) { return !d || d.Get() == &director; });
}

void TimelineSystem::Animate(float dt) {
    // Advance can raise `stopped`, and a handler may enable or disable directors, which changes
    // the list; the copy keeps this loop valid.
    std::vector<Ref<PlayableDirector>> snapshot = directors;
    for (const auto& ref : snapshot)
        if (PlayableDirector* director = ref.Get(); director && director->IsActiveAndEnabled()) director->Advance(dt);
}

}  // namespace engine
