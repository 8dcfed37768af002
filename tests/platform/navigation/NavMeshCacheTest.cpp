#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "NavTestScene.h"
#include "platform/engine/Log.h"

using namespace engine;
using namespace navtest;

class NavMeshCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run in parallel processes from sharing
        // a cache file.
        dir = std::filesystem::temp_directory_path() /
              ("city-navcache-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        file = dir / "City.navmesh";
        // Comes after file is set, because Reload copies that path into the new surface.
        Reload();
    }
    void TearDown() override {
        world.reset();
        std::filesystem::remove_all(dir);
    }
    // A fresh world with the same scene, as a new run of the game would load it.
    void Reload(float roadEnd = 12) {
        // Destroying the world leaves surface dangling until AddSurface supplies the new one, so
        // pointers must not be kept across a Reload.
        world.reset();
        world = testing_support::MakeWorld();
        AddSlab(*world, "Ground", -20, 20, -20, 20, NavMesh::Walkable);
        AddSlab(*world, "Road", -20, roadEnd, -2, 2, NavMesh::Road);
        surface = AddSurface(*world);
        surface->cacheFile = file.string();
    }
    std::vector<char> Bytes() {
        // Binary mode prevents newline translation, which would break the exact comparison of
        // contents.
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Write(const std::vector<char>& bytes) {
        // Truncation matters for the shorter damaged versions, which would otherwise keep the tail
        // of the old file. The stream closes on return, so the bytes are written before the next
        // build reads them.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    bool RoadAt(float x) {
        NavMeshHit hit;
        // The probe sits on the centre line, 2 m from either kerb. With a road ending at 12, x =
        // 15 finds plain ground and gives false; with an end at 18 it gives true.
        return NavMesh::SamplePosition(Vector3(x, 0.5f, 0), hit, 1, NavMesh::AllAreas) &&
               hit.mask == (1 << NavMesh::Road);
    }

    std::filesystem::path dir, file;
    std::unique_ptr<World> world;
    NavMeshSurface* surface = nullptr;
};

TEST_F(NavMeshCacheTest, BakeWritesTheCacheAndTheNextLoadUsesIt) {
    LogCapture log;
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_FALSE(surface->loadedFromCache);
    EXPECT_EQ(log.Count("no nav mesh cache"), 1);
    ASSERT_TRUE(std::filesystem::exists(file));
    const size_t triangles = NavMesh::CalculateTriangulation().areas.size();

    Reload();
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_TRUE(surface->loadedFromCache);
    EXPECT_EQ(NavMesh::CalculateTriangulation().areas.size(), triangles);
    EXPECT_TRUE(RoadAt(0));
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(entry.path(), file) << "a temporary is left behind";
}

TEST_F(NavMeshCacheTest, StaleCacheIsRebakedFromTheNewGeometry) {
    ASSERT_TRUE(surface->BuildNavMesh());
    Reload(/*roadEnd=*/18);  // the road was lengthened since the cache was written
    LogCapture log;
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_FALSE(surface->loadedFromCache);
    EXPECT_EQ(log.Count("is stale (the source geometry or bake settings changed)"), 1);
    EXPECT_TRUE(RoadAt(15)) << "the new geometry, not the cached one";

    Reload(18);
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_TRUE(surface->loadedFromCache) << "the rebake rewrote the cache";

    Reload(18);
    // Set after Reload, since that creates a new surface and would lose the change.
    surface->cellSize = 0.3f;  // other settings make it stale too
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_FALSE(surface->loadedFromCache);
}

TEST_F(NavMeshCacheTest, CorruptCacheIsReportedRebakedAndReplaced) {
    ASSERT_TRUE(surface->BuildNavMesh());
    const std::vector<char> good = Bytes();
    // Makes sure that cutting 100 bytes below still leaves a sizeable file, so that case is told
    // apart from one shorter than its header.
    ASSERT_GT(good.size(), 200u);
    struct Case {
        const char* what;
        std::vector<char> bytes;
        const char* reason;
    };
    std::vector<char> flipped = good;
    // XOR with a non-zero value always changes the byte, and the length stays the same, so only
    // the checksum can notice.
    flipped[good.size() / 2] ^= 0x5a;
    std::vector<char> header = good;
    header[0] = 'X';
    const Case cases[] = {
        {"truncated", std::vector<char>(good.begin(), good.begin() + static_cast<long>(good.size()) - 100), "truncated"},
        {"a byte flipped", flipped, "does not match its checksum"},
        {"not a cache", header, "not a nav mesh cache"},
        {"empty", {}, "shorter than its header"},
    };
    for (const Case& c : cases) {
        // Overwrites the whole file, so a case does not depend on what the previous one left
        // there.
        Write(c.bytes);
        Reload();
        LogCapture log;
        ASSERT_TRUE(surface->BuildNavMesh()) << c.what;
        EXPECT_FALSE(surface->loadedFromCache) << c.what;
        EXPECT_EQ(log.Count("is corrupt"), 1) << c.what;
        EXPECT_EQ(log.Count(c.reason), 1) << c.what;
        EXPECT_TRUE(RoadAt(0)) << c.what;
        // Identical bytes require the bake and the file format to be repeatable; anything that
        // varies per run, such as a time stamp in the file, would fail here.
        EXPECT_EQ(Bytes(), good) << c.what << ": rewritten whole";
    }
}

// Parallel runs (tests, the game, a tool) may bake one scene at once. Here
// each writer process bakes a road of its own length, so every load finds the
// others' cache stale and writes again: every write lands, every read finds a
// whole file (stale or loaded, never corrupt) and no temporary is left.
TEST_F(NavMeshCacheTest, WritersAtTheSameTimeNeverLeaveAMixedFile) {
    constexpr int Writers = 3, Bakes = 30;
    std::vector<pid_t> children;
    for (int w = 0; w < Writers; ++w) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int failures = 0;
            for (int i = 0; i < Bakes; ++i) {
                Reload(/*roadEnd=*/13.0f + static_cast<float>(w) * 2);
                LogCapture log;
                if (!surface->BuildNavMesh() || log.Count("corrupt") > 0 || log.Count("cannot write") > 0) ++failures;
            }
            world.reset();
            ::_exit(failures == 0 ? 0 : 1);
        }
        children.push_back(pid);
    }
    int corrupt = 0, loads = 0, finished = 0, failedWriters = 0;
    while (finished < Writers) {
        Reload();
        LogCapture log;
        ASSERT_TRUE(surface->BuildNavMesh());
        corrupt += log.Count("corrupt");
        ++loads;
        for (pid_t& pid : children) {
            int status = 0;
            if (pid <= 0 || ::waitpid(pid, &status, WNOHANG) != pid) continue;
            pid = 0;
            ++finished;
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failedWriters;
        }
    }
    EXPECT_EQ(failedWriters, 0) << "writers that saw a corrupt cache or could not write";
    EXPECT_GT(loads, 1);
    EXPECT_EQ(corrupt, 0) << "of " << loads << " loads";
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(entry.path(), file) << "left behind";
}
