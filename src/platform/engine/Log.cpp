#include "platform/engine/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    bool echo = true;
    LogLevel echoLevel = LogLevel::Info;
    int nextId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text, std::string_view where) {
    LogState& s = State();
    LogLine line{level, std::string(text), std::string(where)};
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        if (s.echo && level >= s.echoLevel) {
            if (line.where.empty()) std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.text.c_str());
            else std::fprintf(stderr, "[%s] %s (at %s)\n", LevelName(level), line.text.c_str(), line.where.c_str());
        }
        sinks.reserve(s.sinks.size());
        for (auto& entry : s.sinks) sinks.push_back(entry.second);
    }
    for (auto& sink : sinks) sink(line);
}

void Log::SetEchoToStderr(bool echo) {
    std::lock_guard lock(State().mutex);
    State().echo = echo;
}

void Log::SetEchoLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().echoLevel = level;
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& entry) { return entry.first == id; });
}

LogCapture::LogCapture() {
    sinkId = Log::AddSink([this](const LogLine& line) { lines.push_back(line); });
}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId); }

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& line : lines)
        if (line.text == text) return true;
    return false;
}

int LogCapture::Count(std::string_view fragment) const {
    int n = 0;
    for (const auto& line : lines)
        if (line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
