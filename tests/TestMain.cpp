/*
 * Runs the test program with a temporary data directory per process and the component types
 * registered before the first test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "registration/GameRegistry.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::Log::SetEchoToStderr(std::getenv("CITY_TEST_LOG") != nullptr);
    // Tests never touch the user's real profile.
    auto dataDir = std::filesystem::temp_directory_path() / ("city-tests-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dataDir);
    ::setenv("CITY_DATA_DIR", dataDir.c_str(), 1);
    game::RegisterAllComponents(engine::TypeRegistry::Global());
    int result = RUN_ALL_TESTS();
    // The error_code overload reports a failed cleanup without throwing, so the tests' result is
    // still returned.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    return result;
}
