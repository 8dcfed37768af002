#pragma once
// Where in the source a call was made, filled at the caller as a default
// argument: SourceLocation::Here(). The compilers' builtins stand in for
// std::source_location, which clang 14 cannot build with Debian's libstdc++.
namespace engine {

struct SourceLocation {
    const char* file = "";
    unsigned line = 0;

    static constexpr SourceLocation Here(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE()) {
        return SourceLocation{file, line};
    }
};

}  // namespace engine
