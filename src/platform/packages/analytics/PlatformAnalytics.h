#pragma once
// Stand-in for the second analytics service: a platform whose dependencies
// are checked (and would be fixed) asynchronously before it may be used, with
// a collection switch. Until a check reports Available there is no default
// app and collection cannot be switched on; while collection is off, logged
// events are dropped, as the real platform does.
//
// Settings: analytics.dependencyStatus (the status the check reports, 0..7;
// default 0, Available) and analytics.latencySeconds (real-time delay of the
// answer, default 0.5). The answer comes on the main thread, from the frame
// after LateUpdate, never inside the call.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/WorldSystem.h"

namespace engine {
class World;
}

namespace analytics {

enum class DependencyStatus : int32_t {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdaterequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7,
};

class PlatformAnalytics : public engine::WorldSystem {
public:
    struct App {
        std::string name = "[DEFAULT]";
    };

    explicit PlatformAnalytics(engine::World& world);

    // The current world's platform, created on first use; null without a world.
    static PlatformAnalytics* Current();

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    // Null until a check reported Available.
    const App* DefaultInstance() const { return appReady ? &app : nullptr; }
    // Refused (logged) without a default app.
    void SetAnalyticsCollectionEnabled(bool enabled);
    bool IsCollectionEnabled() const { return collectionEnabled; }
    void LogEvent(const std::string& name);
    const std::vector<std::string>& LoggedEvents() const { return logged; }
    int ChecksStarted() const { return checks; }


private:
    engine::World& world;
    App app;
    bool appReady = false;
    bool collectionEnabled = false;
    int checks = 0;
    std::vector<std::string> logged;
};

}  // namespace analytics
