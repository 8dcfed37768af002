#pragma once
// The `city` command line.
//   city [--headless] [--scene NAME] [--seconds N] [--script FILE] [--set key=value]...
//        [--seed N] [--content DIR] [--screenshot FILE] [--width W] [--height H] [--inspector]
#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
    bool headless = false;
    std::string scene;            // empty: build index 0
    float seconds = -1;           // < 0: headless default 10 s, windowed until closed
    std::string script;
    std::vector<std::string> settings;  // key=value overrides
    std::optional<unsigned long long> seed;
    std::string contentDir;
    std::string screenshot;
    int width = 1280;
    int height = 720;
    bool inspector = false;
    bool help = false;

    // False with `error` set on a bad argument.
    bool Parse(int argc, const char* const* argv, std::string& error);
    static const char* Usage();
};

}  // namespace app
