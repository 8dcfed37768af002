#include "platform/engine/Result.h"

#include "platform/engine/Log.h"

namespace engine {
namespace {

// The source tree's root as the compiler names it, read from this file's own path.
std::string_view SourceRoot() {
    static const std::string_view root = [] {
        std::string_view self = SourceLocation::Here().file;
        constexpr std::string_view tail = "src/platform/engine/Result.cpp";
        return self.ends_with(tail) ? self.substr(0, self.size() - tail.size()) : std::string_view();
    }();
    return root;
}

// "src/platform/engine/World.cpp:12": the path from the source tree's root.
std::string Where(const SourceLocation& where) {
    std::string_view file = where.file;
    if (!SourceRoot().empty() && file.starts_with(SourceRoot())) file.remove_prefix(SourceRoot().size());
    return std::string(file) + ":" + std::to_string(where.line);
}

}  // namespace

void LogFailure(std::string_view message, const SourceLocation& where) {
    Log::Write(LogLevel::Error, message, Where(where));
}

std::string Status::ErrorText() const {
    std::string out;
    for (const auto& e : errors) out += (out.empty() ? "" : "\n") + e;
    return out;
}

Status Status::Fail(std::string message, const SourceLocation& where) {
    LogFailure(message, where);
    return Error(std::move(message));
}

}  // namespace engine
