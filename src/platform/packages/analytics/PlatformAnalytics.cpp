#include "platform/packages/analytics/PlatformAnalytics.h"

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace analytics {

PlatformAnalytics::PlatformAnalytics(engine::World& w) : world(w) {}

PlatformAnalytics* PlatformAnalytics::Current() {
    engine::World* w = engine::World::Current();
    return w ? &w->System<PlatformAnalytics>() : nullptr;
}

void PlatformAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    ++checks;
    int value = world.settings.GetInt("analytics.dependencyStatus", 0);
    DependencyStatus status = DependencyStatus::UnavailableOther;
    if (value >= 0 && value <= static_cast<int>(DependencyStatus::UnavailableOther))
        status = static_cast<DependencyStatus>(value);
    else
        engine::Log::Warning("Setting analytics.dependencyStatus: " + std::to_string(value) +
                             " is outside 0..7; reporting UnavailableOther");
    float latency = world.settings.GetFloat("analytics.latencySeconds", 0.5f);
    if (!std::isfinite(latency) || latency < 0) latency = 0;
    world.Sequences().InvokeRealTime(nullptr, "Analytics platform", latency, [this, status, done = std::move(done)] {
        if (status == DependencyStatus::Available) appReady = true;
        if (done) done(status);
    });
}

void PlatformAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    if (!appReady) {
        engine::Log::Error("Analytics platform: collection cannot be switched before its dependencies are available");
        return;
    }
    collectionEnabled = enabled;
}

void PlatformAnalytics::LogEvent(const std::string& name) {
    if (!collectionEnabled || name.empty()) return;
    logged.push_back(name);
}


}  // namespace analytics
