#pragma once
// What the game asks of the device: network reachability, the Android API
// level, the device model and the screen density. There is no phone behind
// this engine, so each answer is a setting (content/settings.json, overridable
// from the environment or the command line) read fresh on every call, so a
// script can take the network away mid-run:
//   network.reachable    true / "wifi" / "localArea" (local network), "carrier"
//                        (mobile data), false / "none" (offline);
//   device.sdkLevel      Android API level (int);
//   device.model         model name (string);
//   device.screenDensity pixels per density-independent pixel (float > 0).
// Used by the ads and analytics stand-ins and by the components calling them.
#include <cstdint>
#include <string>

namespace engine {
class Settings;
}

namespace ads {

enum class NetworkReachability : int32_t {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

class DeviceQueries {
public:
    // Of the current world; offline and defaults when there is none.
    static NetworkReachability InternetReachability();
    static bool IsInternetReachable() { return InternetReachability() != NetworkReachability::NotReachable; }
    static int AndroidSdkLevel();
    static std::string DeviceModel();
    static float ScreenDensity();

    // The same answers from a given settings object.
    static NetworkReachability InternetReachability(const engine::Settings& settings);
    static int AndroidSdkLevel(const engine::Settings& settings);
    static std::string DeviceModel(const engine::Settings& settings);
    static float ScreenDensity(const engine::Settings& settings);
};

}  // namespace ads
