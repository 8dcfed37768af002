/*
 * Awake settles which handler holds the singleton slot, and Start runs the set-up for that holder
 * alone. The set-up ends in a callback that raises isAnalyticsEnabled, the flag _SendEvents tests
 * before it logs an event.
 */
#include "ads/AnalyticsHandler.h"

#include "platform/engine/Log.h"
#include "platform/engine/Singleton.h"
#include "platform/engine/World.h"
#include "platform/packages/ads/DeviceQueries.h"
#include "platform/packages/analytics/PlatformAnalytics.h"

using namespace engine;

namespace game {

AnalyticsHandler* AnalyticsHandler::instance() { return Singleton<AnalyticsHandler>::Instance(); }

void AnalyticsHandler::Awake() { Singleton<AnalyticsHandler>::ClaimPersistent(*this); }

void AnalyticsHandler::Start() {
    if (instance() != this) return;  // a duplicate, destroyed at the end of this frame
    InitAnalytics();
}

void AnalyticsHandler::InitAnalytics() {
    if (!ads::DeviceQueries::IsInternetReachable()) return;
    auto& platform = world().System<analytics::PlatformAnalytics>();
    Ref<AnalyticsHandler> self(this);
    platform.CheckAndFixDependenciesAsync([self, &platform](analytics::DependencyStatus status) {
        // The answer can arrive after the handler is destroyed, so the callback holds a Ref and
        // stops when it is empty.
        if (!self) return;
        if (status != analytics::DependencyStatus::Available) {
            Log::Error("Could not resolve all analytics dependencies: dependency status " +
                       std::to_string(static_cast<int>(status)));
            return;
        }
        if (!platform.DefaultInstance()) return;
        platform.SetAnalyticsCollectionEnabled(true);
        // Raised last, so _SendEvents logs nothing until collection has been switched on.
        self->isAnalyticsEnabled = true;
    });
}

void AnalyticsHandler::_SendEvents(std::string _event) {
    if (!isAnalyticsEnabled) return;
    world().System<analytics::PlatformAnalytics>().LogEvent(_event);
}

}  // namespace game
