#pragma once
// Stand-in for the first analytics service: named custom events, sent
// fire-and-forget (nothing reads them back in the game). Each event is kept in
// memory for the run (scripts and tests read it) and appended as one JSON line
//   {"event":"Main Menu","realTime":12.5,"frame":750}
// to analytics.jsonl in the user's data directory: the directory of the
// profile (PreferenceStore::DefaultPath, so CITY_DATA_DIR moves it too). The
// setting analytics.writeFile (default true) turns the file off. A file that
// cannot be written is reported once; events still reach memory.
// Main thread only.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/WorldSystem.h"

namespace engine {
class World;
}

namespace analytics {

class EventAnalytics : public engine::WorldSystem {
public:
    struct Event {
        std::string name;
        double realTime = 0;
        uint64_t frame = 0;
    };

    explicit EventAnalytics(engine::World& world);
    ~EventAnalytics() override;

    // Sends through the current world's service; does nothing without a world.
    static void CustomEvent(std::string_view name);
    // An empty name is refused with a warning.
    void SendCustomEvent(std::string_view name);

    const std::vector<Event>& Recorded() const { return recorded; }
    int Count(std::string_view name) const;
    // Where events are appended.
    static std::filesystem::path DefaultPath();

private:
    void Append(const Event& event);

    engine::World& world;
    std::vector<Event> recorded;
    std::ofstream file;
    bool fileTried = false;
    bool fileFailing = false;
};

}  // namespace analytics
