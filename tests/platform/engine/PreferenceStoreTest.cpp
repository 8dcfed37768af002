/*
 * Checks that preferences survive being written and read back, and that a damaged or unwritable
 * file does not stop the caller from using the store. A store holds its entries in memory: Open
 * ties it to a JSON file, changes mark it dirty, and Flush, the destructor or opening another file
 * writes them out. Many tests write with one store and read with a second, so the values must come
 * from disk. Each test has its own temporary directory, and several also check which file names
 * are left in it.
 */
#include "platform/engine/PreferenceStore.h"

#include <gtest/gtest.h>

#include "support/ScopedEnv.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk, which the comparisons of damaged files rely on.
// A file that cannot be opened reads as an empty string.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Replaces any earlier contents. The stream is closed on return, so a store opened next sees the
// full text.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Comparing bit patterns is stricter than comparing floats: 0.0 and -0.0 are equal as floats but
// differ here. The memcpy avoids reading a float through a pointer of another type.
uint32_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

using testing_support::ScopedEnv;

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "city-prefs-test-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and pattern
        // holds the real directory name only after the call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // Just a path: nothing is created here, so a test begins with no preference file unless it
        // writes one.
        file = dir / "prefs.json";
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code form reports failure without throwing, so a failed cleanup does not fail
        // the test.
        fs::remove_all(dir, ec);
    }

    std::vector<std::string> DirectoryNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order, so the names are sorted to allow comparison with
        // a literal list.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
    fs::path file;
};

TEST_F(PreferenceStoreTest, FreshInstallIsEmptyAndWritesNothingUntilAChange) {
    PreferenceStore store;
    EXPECT_TRUE(store.Open(file));
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_EQ(store.GetInt("coins", 7), 7);
    EXPECT_EQ(store.GetFloat("volume", 0.25f), 0.25f);
    EXPECT_FALSE(store.IsDirty());
    // With nothing to write, Flush still reports success, and no empty file appears.
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(PreferenceStoreTest, FirstWriteCreatesMissingDirectories) {
    const fs::path nested = dir / "a" / "b" / "prefs.json";
    PreferenceStore store;
    // Opening succeeds although the directories do not exist yet; they are made by the first
    // write.
    EXPECT_TRUE(store.Open(nested));
    store.SetInt("coins", 3);
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(fs::is_regular_file(nested));
}

TEST_F(PreferenceStoreTest, EntriesRoundTripThroughASecondStore) {
    // Values at the edges of float: negative zero, a fraction with no exact binary form, the
    // largest and smallest finite values, the smallest normal and the smallest subnormal. 16777217
    // is 2^24 + 1, which float cannot hold, so the literal itself is rounded to 16777216 before it
    // is stored.
    const std::vector<float> floats = {0.1f,
                                       -0.0f,
                                       1.0f / 3.0f,
                                       16777217.0f,
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest(),
                                       std::numeric_limits<float>::min(),
                                       std::numeric_limits<float>::denorm_min(),
                                       -123.456f};
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("coins", 1250);
        store.SetInt("ammo.slot2", -1);
        store.SetInt("max", std::numeric_limits<int>::max());
        store.SetInt("min", std::numeric_limits<int>::min());
        store.SetInt("caf\xC3\xA9", 4);  // UTF-8 key
        for (size_t i = 0; i < floats.size(); ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
        ASSERT_TRUE(store.Flush());
    }
    PreferenceStore second;
    ASSERT_TRUE(second.Open(file));
    EXPECT_EQ(second.GetInt("coins"), 1250);
    EXPECT_EQ(second.GetInt("ammo.slot2"), -1);
    EXPECT_EQ(second.GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(second.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(second.GetInt("caf\xC3\xA9"), 4);
    // The default of 99 is not in the list, so a missing entry cannot pass for a stored one.
    for (size_t i = 0; i < floats.size(); ++i)
        EXPECT_EQ(Bits(second.GetFloat("f" + std::to_string(i), 99.0f)), Bits(floats[i])) << floats[i];
    // Loading entries from disk does not count as a change.
    EXPECT_FALSE(second.IsDirty());

    const auto json = nlohmann::json::parse(ReadText(file));
    EXPECT_EQ(json.at("version"), 1);
    EXPECT_EQ(json.at("ints").at("coins"), 1250);
    EXPECT_EQ(json.at("floats").at("f0").dump(), "0.1");  // shortest form, not 0.10000000149011612
}

TEST_F(PreferenceStoreTest, ArbitraryFloatsRoundTripBitIdentical) {
    std::vector<float> values;
    // A fixed start value gives the same sequence on each run, so a failure can be repeated. The
    // unsigned arithmetic wraps modulo 2^32, and each result is reinterpreted as a float.
    uint32_t x = 0x12345678u;
    while (values.size() < 2000) {
        x = x * 1664525u + 1013904223u;
        float f;
        std::memcpy(&f, &x, sizeof f);
        // Infinities and NaNs are skipped because SetFloat refuses them, so the loop may draw more
        // than 2000 numbers.
        if (std::isfinite(f)) values.push_back(f);
    }
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        for (size_t i = 0; i < values.size(); ++i) store.SetFloat(std::to_string(i), values[i]);
    }  // the destructor writes pending changes
    PreferenceStore second;
    ASSERT_TRUE(second.Open(file));
    // ASSERT stops at the first mismatch instead of reporting up to 2000 of them.
    for (size_t i = 0; i < values.size(); ++i)
        ASSERT_EQ(Bits(second.GetFloat(std::to_string(i))), Bits(values[i])) << i;
}

TEST_F(PreferenceStoreTest, ReadOfTheWrongKindGivesTheDefault) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetInt("coins", 5);
    store.SetFloat("volume", 0.5f);
    // Kinds are not converted: the stored int 5 is not returned as 5.0, and the caller gets its
    // own default of 2.5. HasKey ignores the kind. The same reads are repeated after a reload to
    // show that the file keeps the kinds apart.
    EXPECT_EQ(store.GetFloat("coins", 2.5f), 2.5f);
    EXPECT_EQ(store.GetInt("volume", 3), 3);
    ASSERT_TRUE(store.Flush());

    PreferenceStore second;
    ASSERT_TRUE(second.Open(file));
    EXPECT_EQ(second.GetFloat("coins", 2.5f), 2.5f);
    EXPECT_EQ(second.GetInt("volume", 3), 3);
    EXPECT_TRUE(second.HasKey("coins"));
    EXPECT_TRUE(second.HasKey("volume"));
}

TEST_F(PreferenceStoreTest, SettingAnotherKindReplacesTheEntry) {
    PreferenceStore store;
    store.SetInt("x", 5);
    // A key holds one kind at a time, so storing a float removes the int; reading it as an int
    // then gives the default.
    store.SetFloat("x", 1.5f);
    EXPECT_EQ(store.GetInt("x", -1), -1);
    EXPECT_EQ(store.GetFloat("x"), 1.5f);
    store.SetInt("x", 2);
    EXPECT_EQ(store.GetInt("x"), 2);
    EXPECT_EQ(store.GetFloat("x", -1.0f), -1.0f);
}

TEST_F(PreferenceStoreTest, FlushWritesOnlyWhenDirty) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetInt("coins", 10);
    EXPECT_TRUE(store.IsDirty());
    ASSERT_TRUE(store.Flush());
    EXPECT_FALSE(store.IsDirty());
    ASSERT_TRUE(fs::exists(file));

    // Remove the file behind the store's back: a write would bring it back.
    fs::remove(file);
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(fs::exists(file));

    // Changes that change nothing do not make the store dirty.
    store.SetInt("coins", 10);
    store.DeleteKey("missing");
    EXPECT_FALSE(store.IsDirty());

    store.SetInt("coins", 11);
    EXPECT_TRUE(store.IsDirty());
    ASSERT_TRUE(store.Flush());
    EXPECT_TRUE(fs::exists(file));
}

TEST_F(PreferenceStoreTest, DeletesReachTheDisk) {
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetFloat("c", 3);
        ASSERT_TRUE(store.Flush());
        // The key is already on disk, so this delete has to cause a new write; otherwise it would
        // come back in the next store.
        store.DeleteKey("a");
        EXPECT_TRUE(store.IsDirty());
        ASSERT_TRUE(store.Flush());
    }
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_TRUE(store.HasKey("b"));
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_FALSE(store.HasKey("c"));
        ASSERT_TRUE(store.Flush());
    }
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_FALSE(store.HasKey("b"));
    // The reloaded store is already empty, so there is nothing to delete and it stays clean.
    store.DeleteAll();
    EXPECT_FALSE(store.IsDirty());
}

TEST_F(PreferenceStoreTest, NonFiniteFloatsAreRefused) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetFloat("volume", 0.75f);
    ASSERT_TRUE(store.Flush());
    LogCapture log;
    store.SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("volume", std::numeric_limits<float>::infinity());
    store.SetFloat("fresh", -std::numeric_limits<float>::infinity());
    // A refused value leaves the earlier 0.75 in place, creates no entry for a new key and does
    // not make the store dirty. Of the three refusals logged, two name 'volume'.
    EXPECT_EQ(store.GetFloat("volume"), 0.75f);
    EXPECT_FALSE(store.HasKey("fresh"));
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(log.Count("refused"), 3);
    EXPECT_EQ(log.Count("'volume'"), 2);
}

TEST_F(PreferenceStoreTest, KeysThatAreNotUtf8AreRefused) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    LogCapture log;
    // The byte FF cannot occur in UTF-8, and C3 opens a two-byte sequence that is cut short here.
    store.SetInt("bad\xFF", 1);
    store.SetFloat("bad\xC3", 1);
    EXPECT_FALSE(store.HasKey("bad\xFF"));
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(log.Count("not valid UTF-8"), 2);
}

// One damaged file: the name becomes part of the test's name, and the contents are written as they
// stand. Both are C strings, so contents cannot include a zero byte.
struct CorruptCase {
    const char* name;
    const char* contents;
    const char* reason;  // a fragment of the logged error
};

// Reuses the temporary directory of the base fixture and adds the damaged file as a parameter.
class PreferenceStoreCorruptTest : public PreferenceStoreTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(PreferenceStoreCorruptTest, IsKeptAsideAndDefaultsAreUsed) {
    const CorruptCase c = GetParam();
    WriteText(file, c.contents);
    LogCapture log;
    PreferenceStore store;
    // Open reports the failure but leaves a usable, empty store, so reads fall back to the
    // caller's defaults.
    EXPECT_FALSE(store.Open(file));
    EXPECT_EQ(store.GetInt("coins", 42), 42);
    EXPECT_EQ(store.GetFloat("volume", 0.5f), 0.5f);
    EXPECT_FALSE(store.HasKey("coins"));

    const fs::path aside = dir / "prefs.json.corrupt-1";
    // The damaged file is moved, not copied: its old name is free for the next write, and its
    // bytes survive unchanged under the new one.
    EXPECT_FALSE(fs::exists(file));
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(ReadText(aside), c.contents);

    // ASSERT, because the next line takes the first element. The single error must name the
    // original path, the path it was moved to and the reason.
    ASSERT_EQ(log.Lines().size(), 1u);
    const LogLine& line = log.Lines()[0];
    EXPECT_EQ(line.level, LogLevel::Error);
    EXPECT_NE(line.text.find(file.string()), std::string::npos) << line.text;
    EXPECT_NE(line.text.find(aside.string()), std::string::npos) << line.text;
    EXPECT_NE(line.text.find(c.reason), std::string::npos) << line.text;

    // The game goes on: the next write makes a fresh, valid file.
    store.SetInt("coins", 1);
    ASSERT_TRUE(store.Flush());
    PreferenceStore second;
    EXPECT_TRUE(second.Open(file));
    EXPECT_EQ(second.GetInt("coins"), 1);
    // The write of a fresh file must not touch the copy that was set aside.
    EXPECT_EQ(ReadText(aside), c.contents);
}

// The cases go from text that does not parse, through a wrong overall shape, to single bad
// entries. 3000000000 is above the int maximum of 2147483647. 1e50 is above the float maximum of
// about 3.4e38 and is expected to be reported as malformed JSON, not as a bad entry. Case names
// must be unique and use only characters allowed in test names.
INSTANTIATE_TEST_SUITE_P(
    Files, PreferenceStoreCorruptTest,
    ::testing::Values(
        CorruptCase{"Truncated", R"({"version":1,"ints":{"coins":12)", "malformed JSON"},
        CorruptCase{"Empty", "", "malformed JSON"},
        CorruptCase{"Garbage", "\x01\x02 not json", "malformed JSON"},
        CorruptCase{"TopLevelArray", "[1,2]", "top level is a JSON array"},
        CorruptCase{"MissingVersion", R"({"ints":{}})", "'version' is missing"},
        CorruptCase{"NewerVersion", R"({"version":2,"ints":{}})", "'version' is 2"},
        CorruptCase{"IntsNotAnObject", R"({"version":1,"ints":[1]})", "'ints' is a JSON array"},
        CorruptCase{"FloatsNotAnObject", R"({"version":1,"floats":3})", "'floats' is a JSON number"},
        CorruptCase{"IntIsAString", R"({"version":1,"ints":{"coins":"12"}})", "ints entry 'coins'"},
        CorruptCase{"IntIsAFloat", R"({"version":1,"ints":{"coins":1.5}})", "ints entry 'coins'"},
        CorruptCase{"IntOutOfRange", R"({"version":1,"ints":{"coins":3000000000}})", "ints entry 'coins'"},
        CorruptCase{"FloatIsABool", R"({"version":1,"floats":{"volume":true}})", "floats entry 'volume'"},
        CorruptCase{"FloatOverflows", R"({"version":1,"floats":{"volume":1e50}})", "malformed JSON"},
        CorruptCase{"KeyOfBothKinds", R"({"version":1,"ints":{"x":1},"floats":{"x":1.5}})", "both"}),
    [](const ::testing::TestParamInfo<CorruptCase>& param) { return std::string(param.param.name); });

TEST_F(PreferenceStoreTest, EarlierCorruptCopiesAreNeverOverwritten) {
    WriteText(dir / "prefs.json.corrupt-1", "first");
    WriteText(dir / "prefs.json.corrupt-2", "second");
    WriteText(file, "third {");
    PreferenceStore store;
    EXPECT_FALSE(store.Open(file));
    EXPECT_EQ(ReadText(dir / "prefs.json.corrupt-1"), "first");
    EXPECT_EQ(ReadText(dir / "prefs.json.corrupt-2"), "second");
    // Numbers 1 and 2 are taken, so the new copy gets 3.
    EXPECT_EQ(ReadText(dir / "prefs.json.corrupt-3"), "third {");
}

TEST_F(PreferenceStoreTest, WriteInterruptedBeforeTheRenameLoadsThePreviousFile) {
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("coins", 10);
        ASSERT_TRUE(store.Flush());
    }
    // What a crash mid-write leaves: a partial temporary beside the old file,
    // and one full of garbage from an earlier crash.
    WriteText(dir / "prefs.json.tmp-4242-0", R"({"version":1,"ints":{"coins":99)");
    WriteText(dir / "prefs.json.tmp-4242-1", "\x7f\x45garbage");
    // Looks like a temporary but belongs to another file name, so Open must leave it alone.
    WriteText(dir / "other.json.tmp-1-0", "not ours");

    LogCapture log;
    PreferenceStore store;
    EXPECT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt("coins"), 10);
    // Both leftovers of prefs.json are deleted and logged, and the value 99 in the partial file is
    // ignored in favour of the complete 10.
    EXPECT_EQ(DirectoryNames(), (std::vector<std::string>{"other.json.tmp-1-0", "prefs.json"}));
    EXPECT_EQ(log.Count("interrupted write"), 2);
    EXPECT_EQ(log.Count("corrupt"), 0);
}

TEST_F(PreferenceStoreTest, FirstWriteInterruptedBeforeTheRenameIsAFreshInstall) {
    // There is no finished file beside this one. The partial text is removed, not loaded, and Open
    // counts as a normal first start.
    WriteText(dir / "prefs.json.tmp-4242-0", R"({"version":1,"ints":{"coi)");
    PreferenceStore store;
    EXPECT_TRUE(store.Open(file));
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_TRUE(DirectoryNames().empty());
}

TEST_F(PreferenceStoreTest, SuccessfulWritesLeaveNoTemporaries) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    for (int i = 0; i < 5; ++i) {
        store.SetInt("frame", i);
        ASSERT_TRUE(store.Flush());
    }
    EXPECT_EQ(DirectoryNames(), (std::vector<std::string>{"prefs.json"}));
}

TEST_F(PreferenceStoreTest, UnreadableFileIsLeftAloneAndTheStoreStaysInMemory) {
    fs::create_directory(file);  // something that cannot be read as the profile
    LogCapture log;
    PreferenceStore store;
    EXPECT_FALSE(store.Open(file));
    EXPECT_EQ(log.Count("cannot read"), 1);
    // An empty path shows the store is no longer tied to the file. Flush then succeeds without
    // writing, so whatever is at that path stays as it was.
    EXPECT_TRUE(store.File().empty());
    store.SetInt("coins", 5);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.GetInt("coins"), 5);
    EXPECT_TRUE(fs::is_directory(file));
}

TEST_F(PreferenceStoreTest, FailedWriteKeepsTheChangeAndLogsOnce) {
    WriteText(dir / "blocker", "a file where a directory should be");
    PreferenceStore store;
    // The parent here is a regular file, so no directory can be made. Open still succeeds because
    // there is nothing to load; the trouble appears at the first write.
    ASSERT_TRUE(store.Open(dir / "blocker" / "prefs.json"));
    store.SetInt("coins", 5);
    LogCapture log;
    EXPECT_FALSE(store.Flush());
    // The second attempt fails as well but adds no log line, so a caller that flushes often does
    // not flood the log. The store stays dirty, which keeps the change pending.
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(store.GetInt("coins"), 5);
    EXPECT_EQ(log.Count("cannot write"), 1);
}

TEST_F(PreferenceStoreTest, MemoryOnlyStoreKeepsValuesAndNeverWrites) {
    PreferenceStore store;
    store.SetInt("coins", 5);
    EXPECT_TRUE(store.IsDirty());
    // Without a file, Flush just clears the dirty mark and reports success; the values stay in
    // memory.
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(store.GetInt("coins"), 5);
    EXPECT_TRUE(store.File().empty());
}

TEST_F(PreferenceStoreTest, OpeningAnotherFileWritesPendingChangesFirst) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetInt("coins", 8);
    // The second Open first writes coins to the old file, then drops the old entries, so they do
    // not leak into the new one.
    ASSERT_TRUE(store.Open(dir / "other.json"));
    EXPECT_FALSE(store.HasKey("coins"));
    PreferenceStore first;
    ASSERT_TRUE(first.Open(file));
    EXPECT_EQ(first.GetInt("coins"), 8);
}

TEST_F(PreferenceStoreTest, DefaultPathFollowsTheEnvironment) {
    {
        ScopedEnv data("CITY_DATA_DIR", "/tmp/city-ci");
        ScopedEnv xdg("XDG_DATA_HOME", "/home/u/.data");
        // CITY_DATA_DIR wins over XDG_DATA_HOME and is used as given, with no city folder added
        // below it.
        EXPECT_EQ(PreferenceStore::DefaultPath(), fs::path("/tmp/city-ci/prefs.json"));
    }
    {
        ScopedEnv data("CITY_DATA_DIR", nullptr);
        ScopedEnv xdg("XDG_DATA_HOME", "/home/u/.data");
        // Next in line is XDG_DATA_HOME, which is shared between programs, so a city folder is
        // added.
        EXPECT_EQ(PreferenceStore::DefaultPath(), fs::path("/home/u/.data/city/prefs.json"));
    }
    {
        ScopedEnv data("CITY_DATA_DIR", "");
        // A relative XDG_DATA_HOME is skipped, and the path falls back to .local/share under HOME.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/is/ignored");
        ScopedEnv home("HOME", "/home/u");
        EXPECT_EQ(PreferenceStore::DefaultPath(), fs::path("/home/u/.local/share/city/prefs.json"));
    }
    {
        ScopedEnv data("CITY_DATA_DIR", nullptr);
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", "/home/v");
        EXPECT_EQ(PreferenceStore::DefaultPath(), fs::path("/home/v/.local/share/city/prefs.json"));
    }
}

}  // namespace
}  // namespace engine
