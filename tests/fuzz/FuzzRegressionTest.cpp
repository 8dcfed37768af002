// Every input a fuzzer ever broke a loader with (fuzz/regressions/<target>/),
// replayed through its target: it must now be refused or built without harm.
// A crash or a broken promise ends this program, naming the file in the trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "FuzzTargets.h"

namespace {

namespace fs = std::filesystem;

class FuzzRegressionTest : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzRegressionTest, RecordedInputsNoLongerBreakTheTarget) {
    fuzz::Setup();
    const fuzz::Target* target = fuzz::FindTarget(GetParam());
    ASSERT_NE(target, nullptr);
    const fs::path dir = fs::path(CITY_FUZZ_REGRESSIONS_DIR) / GetParam();
    if (!fs::is_directory(dir)) GTEST_SKIP() << "nothing recorded for " << GetParam();
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        std::ifstream in(file, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        target->run(bytes.data(), bytes.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegressionTest,
                         ::testing::Values("scene", "template", "profile", "settings", "script", "animator"),
                         [](const ::testing::TestParamInfo<std::string>& param) { return param.param; });

}  // namespace
