/*
 * Answers each device question twice: overloads taking a Settings object read and check the value,
 * and overloads without one find the current world's settings and forward to them. Without a world
 * the latter return the defaults used for an absent setting, except for reachability: an absent
 * setting counts as connected, no world as offline.
 */
#include "platform/packages/ads/DeviceQueries.h"

#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/engine/World.h"

namespace ads {
namespace {

constexpr int kDefaultSdkLevel = 30;
constexpr float kDefaultDensity = 2.0f;

// Null without a current world. The pointer refers into that world, so it is looked up for each
// query and not kept.
const engine::Settings* CurrentSettings() {
    engine::World* world = engine::World::Current();
    return world ? &world->settings : nullptr;
}

}  // namespace

NetworkReachability DeviceQueries::InternetReachability(const engine::Settings& settings) {
    // GetString gives a JSON boolean of the file as "true"/"false".
    std::string value = settings.GetString("network.reachable", "true");
    // Matching is exact and case-sensitive: "WiFi" reaches the warning below and counts as
    // offline.
    if (value == "true" || value == "1" || value == "wifi" || value == "localArea")
        return NetworkReachability::ReachableViaLocalAreaNetwork;
    if (value == "carrier") return NetworkReachability::ReachableViaCarrierDataNetwork;
    if (value == "false" || value == "0" || value == "none") return NetworkReachability::NotReachable;
    engine::Log::Warning("Setting network.reachable: '" + value +
                         "' is not one of true, false, wifi, localArea, carrier, none; treating the device as offline");
    return NetworkReachability::NotReachable;
}

int DeviceQueries::AndroidSdkLevel(const engine::Settings& settings) {
    return settings.GetInt("device.sdkLevel", kDefaultSdkLevel);
}

std::string DeviceQueries::DeviceModel(const engine::Settings& settings) {
    return settings.GetString("device.model", "desktop");
}

float DeviceQueries::ScreenDensity(const engine::Settings& settings) {
    float density = settings.GetFloat("device.screenDensity", kDefaultDensity);
    // The negated comparison also catches NaN, for which density > 0 is false, so callers get a
    // value above 0 that they can divide by.
    if (!(density > 0)) {
        engine::Log::Warning("Setting device.screenDensity must be above 0; using " + std::to_string(kDefaultDensity));
        return kDefaultDensity;
    }
    return density;
}

NetworkReachability DeviceQueries::InternetReachability() {
    const engine::Settings* s = CurrentSettings();
    return s ? InternetReachability(*s) : NetworkReachability::NotReachable;
}

int DeviceQueries::AndroidSdkLevel() {
    const engine::Settings* s = CurrentSettings();
    return s ? AndroidSdkLevel(*s) : kDefaultSdkLevel;
}

std::string DeviceQueries::DeviceModel() {
    const engine::Settings* s = CurrentSettings();
    return s ? DeviceModel(*s) : std::string("desktop");
}

float DeviceQueries::ScreenDensity() {
    const engine::Settings* s = CurrentSettings();
    return s ? ScreenDensity(*s) : kDefaultDensity;
}

}  // namespace ads
