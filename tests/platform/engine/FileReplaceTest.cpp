#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/FileReplace.h"

namespace fs = std::filesystem;
using engine::ReplaceFileContents;

namespace {

class FileReplaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "city-replace-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<std::string> Names(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path dir;
};

}  // namespace

TEST_F(FileReplaceTest, TheNewContentsReplaceTheOldWholeAndNoTemporaryStays) {
    fs::create_directories(dir / "sub");
    const fs::path file = dir / "sub" / "data.bin";
    std::string error;
    for (bool durable : {false, true}) {
        const std::string bytes = std::string("first\0second", 12) + (durable ? "!" : "?");
        ASSERT_TRUE(ReplaceFileContents(file, bytes, durable, error)) << error;
        EXPECT_EQ(Read(file), bytes) << "durable " << durable;
    }
    ASSERT_TRUE(ReplaceFileContents(file, "", false, error)) << error;
    EXPECT_EQ(Read(file), "");
    EXPECT_EQ(Names(dir / "sub"), (std::vector<std::string>{"data.bin"}));
}

TEST_F(FileReplaceTest, AFailureNamesTheStepAndLeavesTheFileAsItWas) {
    const fs::path file = dir / "kept.txt";
    std::string error;
    ASSERT_TRUE(ReplaceFileContents(file, "old", false, error));
    // A folder standing where the file should go: the rename is refused.
    const fs::path blocked = dir / "blocked";
    fs::create_directories(blocked / "inside");
    EXPECT_FALSE(ReplaceFileContents(blocked, "new", true, error));
    EXPECT_NE(error.find("cannot rename"), std::string::npos) << error;
    EXPECT_NE(error.find("blocked"), std::string::npos) << error;
    // No folder to write into.
    EXPECT_FALSE(ReplaceFileContents(dir / "missing" / "child.txt", "new", false, error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
    EXPECT_EQ(Read(file), "old");
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"blocked", "kept.txt"})) << "no temporary left behind";
}
