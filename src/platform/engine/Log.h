#pragma once
// One engine log with levels. Gameplay debug lines are written with exactly
// their text; the level is kept beside the line, never prefixed into it.
// Sinks: stderr (on by default, off in tests), and any number of captures.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel : int { Info = 0, Warning = 1, Error = 2 };

struct LogLine {
    LogLevel level;
    std::string text;
    std::string where;  // "src/platform/engine/World.cpp:12" for failures (Result.h); else empty
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text, std::string_view where = {});

    // Echo to stderr; the headless runner keeps it on, tests turn it off.
    static void SetEchoToStderr(bool echo);
    // Lowest level echoed to stderr.
    static void SetEchoLevel(LogLevel level);

    using Sink = std::function<void(const LogLine&)>;
    // Returns an id for RemoveSink. Sinks are called on the thread that logged.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Collects every line logged while it lives; for tests and script probes.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines; }
    bool Contains(std::string_view text) const;
    // Lines whose text contains the fragment.
    int Count(std::string_view fragment) const;
    void Clear() { lines.clear(); }

private:
    std::vector<LogLine> lines;
    int sinkId;
};

}  // namespace engine
