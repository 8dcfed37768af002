#pragma once
// 'text' for log messages. Built by appending: GCC 12 at -O3 gives a false
// -Wrestrict for "'" + string.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

inline std::string Quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '\'';
    out += text;
    out += '\'';
    return out;
}

inline std::string Quoted(const std::filesystem::path& path) { return Quoted(std::string_view(path.native())); }

}  // namespace engine
