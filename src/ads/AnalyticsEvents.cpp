/*
 * Builds mission event names by putting the index, unchanged, between fixed words, so index 0
 * gives "Mission 0 Started", and passes a finished name on to the analytics package without
 * checking it.
 */
#include "ads/AnalyticsEvents.h"

#include "platform/packages/analytics/EventAnalytics.h"

namespace game {

std::string AnalyticsEvents::MissionStarted(int missionIndex) {
    return "Mission " + std::to_string(missionIndex) + " Started";
}

std::string AnalyticsEvents::MissionCompleted(int missionIndex) {
    return "Mission " + std::to_string(missionIndex) + " Completed";
}

std::string AnalyticsEvents::MissionFailed(int missionIndex) {
    return "Mission " + std::to_string(missionIndex) + " Failed";
}

void AnalyticsEvents::Send(std::string_view eventName) { analytics::EventAnalytics::CustomEvent(eventName); }

}  // namespace game
