/*
 * Records named events in memory and, if the setting allows, appends each to a file as a line of
 * JSON. The static entry point forwards to the current world's instance, which stamps the event
 * with that world's unscaled time and frame. The file is opened on the first write, and any
 * failure stops file output for the rest of this object's life while recording goes on.
 */
#include "platform/packages/analytics/EventAnalytics.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/World.h"

namespace analytics {

EventAnalytics::EventAnalytics(engine::World& w) : world(w) {}

EventAnalytics::~EventAnalytics() = default;

std::filesystem::path EventAnalytics::DefaultPath() {
    return engine::PreferenceStore::DefaultPath().parent_path() / "analytics.jsonl";
}

void EventAnalytics::CustomEvent(std::string_view name) {
    if (engine::World* w = engine::World::Current()) w->System<EventAnalytics>().SendCustomEvent(name);
}

void EventAnalytics::SendCustomEvent(std::string_view name) {
    if (name.empty()) {
        engine::Log::Warning("Analytics: an event without a name was dropped");
        return;
    }
    Event event{std::string(name), world.clock.unscaledTimeExact, world.clock.frameCount};
    recorded.push_back(event);
    // Read for each event, so the file can be switched on or off during a run. The event is
    // already in memory, whatever Append does.
    if (world.settings.GetBool("analytics.writeFile", true)) Append(event);
}

int EventAnalytics::Count(std::string_view name) const {
    return static_cast<int>(std::count_if(recorded.begin(), recorded.end(), [&](const Event& e) { return e.name == name; }));
}

void EventAnalytics::Append(const Event& event) {
    // One attempt only: without this flag a path that cannot be opened would be retried and logged
    // for every event.
    if (!fileTried) {
        fileTried = true;
        std::filesystem::path path = DefaultPath();
        std::error_code ec;
        if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
        file.open(path, std::ios::app | std::ios::binary);
        if (!file) {
            fileFailing = true;
            engine::Log::Error("Analytics: cannot open " + path.string() + " for appending; events are kept in memory only");
        }
    }
    if (fileFailing) return;
    // The JSON library escapes the name, so a quote or newline cannot break the line.
    nlohmann::json line = {{"event", event.name}, {"realTime", event.realTime}, {"frame", event.frame}};
    file << line.dump() << '\n';
    // Flushing per event hands the line over at once and lets the check below notice a write error
    // with the event that caused it.
    file.flush();
    if (!file) {
        fileFailing = true;
        engine::Log::Error("Analytics: writing " + DefaultPath().string() + " failed; events are kept in memory only");
    }
}

}  // namespace analytics
