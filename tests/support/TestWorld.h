#pragma once
// A headless world for tests: preferences in memory unless asked, content
// from tests/data/content unless another folder is given.
#include <filesystem>
#include <memory>

#include "platform/engine/World.h"

namespace testing_support {

inline std::filesystem::path TestContentDir() { return std::filesystem::path(CITY_TEST_DATA_DIR) / "content"; }
inline std::filesystem::path GameContentDir() { return std::filesystem::path(CITY_CONTENT_DIR); }

inline std::unique_ptr<engine::World> MakeWorld(std::filesystem::path contentDir = TestContentDir()) {
    engine::WorldOptions options;
    options.contentDir = std::move(contentDir);
    options.persistPrefs = false;
    return std::make_unique<engine::World>(options);
}

}  // namespace testing_support
