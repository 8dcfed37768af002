// The profile survives the game being killed at any moment: the real game
// runs headless with a script that adds a coin every frame, is killed with
// SIGKILL at random moments, and after every kill the profile on disk must be
// a complete file holding at least the coins of the file before (the old or
// a newer complete write), never torn, lost, reset or set aside as corrupt.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "platform/engine/PreferenceStore.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

pid_t StartGame(const fs::path& dataDir, const fs::path& script) {
    pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("CITY_DATA_DIR", dataDir.c_str(), 1);
        const std::string content = testing_support::TestContentDir().string();
        const std::string scriptArg = script.string();
        execl(CITY_GAME_BINARY, CITY_GAME_BINARY, "--headless", "--content", content.c_str(), "--scene", "HudTest",
              "--script", scriptArg.c_str(), "--seconds", "600", "--set", "network.reachable=false",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// Milliseconds until a run first writes its profile (-1: not within a minute).
// Start-up differs tenfold between a release build on an idle machine and a
// sanitized one in a full parallel test run, so the kill moments follow it.
int FirstWriteMs(const fs::path& dataDir, const fs::path& script) {
    const auto start = std::chrono::steady_clock::now();
    pid_t game = StartGame(dataDir, script);
    int found = -1;
    while (game > 0) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        if (fs::exists(dataDir / "prefs.json")) {
            found = static_cast<int>(ms.count());
            break;
        }
        if (ms > std::chrono::minutes(1)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (game > 0) {
        ::kill(game, SIGKILL);
        ::waitpid(game, nullptr, 0);
    }
    return found;
}

TEST(ProfileDurabilityTest, KillsAtRandomMomentsNeverTearLoseOrResetTheProfile) {
    const fs::path dir = fs::temp_directory_path() / ("city-durability-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const fs::path script = dir / "coins.json";
    {
        std::ofstream out(script);
        out << "[";
        for (int i = 0; i < 30000; ++i)
            out << (i ? "," : "") << R"({"at": )" << i * 0.02
                << R"(, "call": "AddCoins", "target": "GameState", "component": "GameStateManager", "int": 1})";
        out << "]";
    }
    const fs::path profile = dir / "data" / "prefs.json";
    std::mt19937 rng(20261224);
    const int firstWrite = FirstWriteMs(dir / "data", script);
    ASSERT_GT(firstWrite, 0) << "the game never wrote its profile";
    fs::remove_all(dir / "data");
    fs::create_directories(dir / "data");
    // From before the first write to well into the run.
    std::uniform_int_distribution<int> waitMs(firstWrite / 4, firstWrite * 3);
    int coins = -1;  // none on disk yet
    int kills = 0;
    for (int round = 0; round < 20; ++round) {
        pid_t game = StartGame(dir / "data", script);
        ASSERT_GT(game, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMs(rng)));
        ::kill(game, SIGKILL);
        int status = 0;
        ::waitpid(game, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the game ended by itself (status " << status
                                         << "); it must run until killed";
        ++kills;
        if (!fs::exists(profile)) {
            ASSERT_EQ(coins, -1) << "round " << round << ": the profile is gone";
            continue;
        }
        // Read a copy: a store moves a refused file aside.
        const fs::path copy = dir / "read.json";
        fs::copy_file(profile, copy, fs::copy_options::overwrite_existing);
        engine::PreferenceStore store;
        ASSERT_TRUE(store.Open(copy)) << "round " << round << ": the profile on disk is torn";
        ASSERT_TRUE(store.HasKey("Coins")) << "round " << round << ": the coins are gone";
        int now = store.GetInt("Coins");
        EXPECT_GE(now, coins) << "round " << round << ": coins went back (lost or reset)";
        coins = now;
        for (const auto& entry : fs::directory_iterator(dir / "data"))
            EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
    }
    EXPECT_EQ(kills, 20);
    EXPECT_GT(coins, 100) << "the runs did write: the fresh balance is 100";
    fs::remove_all(dir);
}

}  // namespace
