#pragma once
// What the fuzz targets share: a scratch content folder that mirrors the
// game's content and takes the fuzzed file, and a world built on it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/World.h"

namespace fuzz {

// A scratch folder of this process (removed at exit).
const std::filesystem::path& ScratchDir();
// Content whose templates/, animators/ and scenes/ hold the game's files and
// any file written with WriteContentFile.
const std::filesystem::path& ContentDir();
void WriteContentFile(const std::string& relative, const uint8_t* data, size_t size);
// A headless world on that content, its profile in memory.
std::unique_ptr<engine::World> MakeWorld();
// The input as JSON with comments allowed, as the game reads its files;
// discarded when malformed.
nlohmann::json ParseJson(const uint8_t* data, size_t size);
[[noreturn]] void Fail(const std::string& what);

}  // namespace fuzz
