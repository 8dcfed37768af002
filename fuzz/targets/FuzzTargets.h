#pragma once
// The fuzzed entry points: each takes one input, feeds it to a loader the way
// the game does (bad data must be refused with an error, never crash, hang or
// lose data) and checks what must hold whatever the input. A broken promise
// aborts, which libFuzzer and the regression replay both report.
//
// Built into every build: the normal test suite replays fuzz/regressions/
// through these same functions; with CITY_BUILD_FUZZ each also becomes a
// libFuzzer program (fuzz/FuzzMain.cpp).
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace fuzz {

using Entry = void (*)(const uint8_t* data, size_t size);

struct Target {
    std::string_view name;  // also the folder of its seeds and regressions
    Entry run;
};

// scene: a scene file built with every registered component, then stepped.
// template: a template file, built alone and placed with overrides.
// profile: the preference file; a refused one is kept aside byte for byte,
//          an accepted one writes back and reads back to the same file.
// settings: the settings file and each of its lines as a --set override.
// script: a script file, parsed and run for a short while in a small scene.
// animator: an animator graph, loaded and driven for a few frames.
const std::vector<Target>& Targets();
const Target* FindTarget(std::string_view name);

// Once per process: components registered, log kept quiet, a scratch folder.
// The fuzz programs also point CITY_DATA_DIR into the scratch folder.
void Setup();

}  // namespace fuzz
