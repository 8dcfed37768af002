#pragma once
// The names of every analytics custom event the game sends, in one place, and
// the one call that sends them (through the first analytics service). Events
// carry no parameters; mission events take the zero-based mission index.
#include <string>
#include <string_view>

namespace game {

class AnalyticsEvents {
public:
    static constexpr const char* PrivacyPolicyAccepted = "Privacy Policy Accepted";
    static constexpr const char* PrivacyPolicyLink = "Privacy Policy Link";
    static constexpr const char* MainMenu = "Main Menu";
    static constexpr const char* WeaponSelection = "Weapon Selection";
    static constexpr const char* Gameplay = "Gameplay";
    static constexpr const char* GamePaused = "Game Paused";
    static constexpr const char* GameResumed = "Game Resumed";
    static constexpr const char* InGameWeaponSelection = "In Game Weapon Selection";

    // "Mission 3 Started" and so on.
    static std::string MissionStarted(int missionIndex);
    static std::string MissionCompleted(int missionIndex);
    static std::string MissionFailed(int missionIndex);

    // Fire-and-forget; nothing without a running world.
    static void Send(std::string_view eventName);
};

}  // namespace game
