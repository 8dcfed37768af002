/*
 * Checks how settings are looked up, converted and reported. A value can come from an override, an
 * environment variable or a loaded JSON file, asked in that order, and the typed getters convert
 * it strictly, falling back to the caller's default with a warning. The tests write small files
 * into a temporary directory, set variables through ScopedEnv and read the messages through
 * LogCapture. Two rules recur: a load that fails leaves the earlier values in place, and the value
 * of a key that looks secret stays out of the log.
 */
#include "platform/engine/Settings.h"

#include <gtest/gtest.h>

#include "support/ScopedEnv.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/engine/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using testing_support::ScopedEnv;

bool AnyLineContains(const LogCapture& log, const std::string& fragment) { return log.Count(fragment) > 0; }

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so it needs a writable buffer, and afterwards the
        // string holds the real directory name. Each test gets its own directory, which keeps
        // tests running side by side out of each other's files.
        std::string pattern = (fs::temp_directory_path() / "city-settings-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // The overload with an error code does not throw for file system errors, so a failed
        // cleanup does not turn into a failed test.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path path = dir / name;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned. Binary mode keeps the line ends as written.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    fs::path dir;
    Settings settings;
};

TEST_F(SettingsTest, LoadsTheShippedSettingsFile) {
    // A variable outranks the file, so one set on the machine running the test would hide the
    // shipped value. Passing nullptr keeps these four out of the way.
    ScopedEnv sdkKey("CITY_SETTING_ADS__SDKKEY", nullptr);
    ScopedEnv fill("CITY_SETTING_ADS__FILL", nullptr);
    ScopedEnv reachable("CITY_SETTING_NETWORK__REACHABLE", nullptr);
    ScopedEnv latency("CITY_SETTING_ADS__LATENCYSECONDS", nullptr);
    ASSERT_TRUE(settings.LoadFile(fs::path(CITY_CONTENT_DIR) / "settings.json"));
    EXPECT_EQ(settings.GetString("ads.sdkKey"), "demo-sdk-key");
    EXPECT_EQ(settings.GetString("ads.fill"), "always");
    EXPECT_EQ(settings.GetFloat("ads.latencySeconds"), 0.5f);
    EXPECT_TRUE(settings.GetBool("network.reachable"));
    // rfind with position 0 can match only at the very start, which makes it a prefix test.
    for (const char* key : {"privacyPolicyUrl", "rateUsUrl", "moreGamesUrl"})
        EXPECT_EQ(settings.GetString(key).rfind("https://example.com/", 0), 0u) << key;
    for (const char* key : {"ads.bannerId", "ads.interstitialId", "ads.rewardedId", "ads.mrecId"})
        EXPECT_FALSE(settings.GetString(key).empty()) << key;
}

TEST_F(SettingsTest, DottedKeysAddressNestedObjects) {
    // Nesting and dots lead to the same kind of key: c inside b inside a is read as "a.b.c", and a
    // name that itself contains a dot, "flat.key", is read just as written.
    ASSERT_TRUE(settings.LoadFile(Write("s.json", R"({
        "a": {"b": {"c": 3}, "name": "x"},
        "flat.key": 2,
        "nothing": null,
        "empty": {}
    })")));
    EXPECT_EQ(settings.GetInt("a.b.c"), 3);
    EXPECT_EQ(settings.GetString("a.name"), "x");
    EXPECT_EQ(settings.GetInt("flat.key"), 2);
    EXPECT_TRUE(settings.Has("a.b.c"));
    EXPECT_FALSE(settings.Has("a"));  // an object is not a value
    EXPECT_FALSE(settings.Has("a.b"));
    // A null in the file counts as no value, so a getter would use its default.
    EXPECT_FALSE(settings.Has("nothing"));
    EXPECT_FALSE(settings.Has("empty"));
    EXPECT_FALSE(settings.Has("a.B.c"));  // keys are case-sensitive
    EXPECT_EQ(settings.GetInt("missing", 9), 9);
    EXPECT_EQ(settings.GetString("missing", "d"), "d");
}

TEST_F(SettingsTest, TypedGettersReadFileValues) {
    ASSERT_TRUE(settings.LoadFile(Write("s.json", R"({
        "i": -12, "f": 0.1, "whole": 4, "t": true, "zero": 0, "one": 1, "s": "text",
        "si": "34", "sf": "2.5", "sb": "false"
    })")));
    EXPECT_EQ(settings.GetInt("i"), -12);
    // Exact equality holds because the value is rounded to the same float as the literal 0.1f.
    EXPECT_EQ(settings.GetFloat("f"), 0.1f);
    EXPECT_EQ(settings.GetFloat("whole"), 4.0f);
    EXPECT_EQ(settings.GetFloat("i"), -12.0f);
    EXPECT_TRUE(settings.GetBool("t"));
    // The default is the opposite of the expected answer, so silently falling back to it would
    // fail the test. The same goes for "sb" below.
    EXPECT_FALSE(settings.GetBool("zero", true));
    EXPECT_TRUE(settings.GetBool("one"));
    EXPECT_EQ(settings.GetString("s"), "text");
    // Numbers and booleans can be read as text, in the form they have in JSON.
    EXPECT_EQ(settings.GetString("i"), "-12");
    EXPECT_EQ(settings.GetString("t"), "true");
    // A string in the file is converted too, so "34" works as a number.
    EXPECT_EQ(settings.GetInt("si"), 34);
    EXPECT_EQ(settings.GetFloat("sf"), 2.5f);
    EXPECT_FALSE(settings.GetBool("sb", true));
}

TEST_F(SettingsTest, FileValueOfTheWrongKindWarnsAndGivesTheDefault) {
    ASSERT_TRUE(settings.LoadFile(Write("s.json", R"({"ads": {"fill": "always", "latency": 1.5, "list": [1]}})")));
    LogCapture log;
    EXPECT_EQ(settings.GetInt("ads.fill", 7), 7);
    // 1.5 is refused instead of being cut down to 1, and as a boolean only 0 and 1 would do among
    // numbers.
    EXPECT_EQ(settings.GetInt("ads.latency", 7), 7);
    EXPECT_EQ(settings.GetBool("ads.latency", true), true);
    EXPECT_EQ(settings.GetFloat("ads.fill", 0.25f), 0.25f);
    EXPECT_EQ(settings.GetString("ads.list", "d"), "d");
    // One warning for each of the five failed reads.
    ASSERT_EQ(log.Lines().size(), 5u);
    for (const LogLine& line : log.Lines()) EXPECT_EQ(line.level, LogLevel::Warning);
    // The warning has to name the key, the value found, the file it came from and the default used
    // in its place.
    const std::string& first = log.Lines()[0].text;
    EXPECT_NE(first.find("ads.fill"), std::string::npos) << first;
    EXPECT_NE(first.find("'always'"), std::string::npos) << first;
    EXPECT_NE(first.find("s.json"), std::string::npos) << first;
    EXPECT_NE(first.find("'7'"), std::string::npos) << first;
}

// text becomes the right-hand side of an override; valid tells whether the getter should accept
// it.
struct StringCase {
    const char* text;
    bool valid;
};

// The cases are attached to a fixture class, so each getter needs a class of its own to have its
// own list of strings.
class SettingsIntStringTest : public ::testing::TestWithParam<StringCase> {};
class SettingsFloatStringTest : public ::testing::TestWithParam<StringCase> {};
class SettingsBoolStringTest : public ::testing::TestWithParam<StringCase> {};

TEST_P(SettingsIntStringTest, ParsesStrictly) {
    Settings settings;
    ASSERT_TRUE(settings.ApplyOverride(std::string("n=") + GetParam().text));
    LogCapture log;
    // -777 marks the fallback. No accepted string in the list means that number, so any other
    // result must have come from the text.
    const int value = settings.GetInt("n", -777);
    EXPECT_EQ(value != -777, GetParam().valid) << GetParam().text;
    EXPECT_EQ(log.Count("is not"), GetParam().valid ? 0 : 1);
}

TEST_P(SettingsFloatStringTest, ParsesStrictly) {
    Settings settings;
    ASSERT_TRUE(settings.ApplyOverride(std::string("n=") + GetParam().text));
    LogCapture log;
    const float value = settings.GetFloat("n", -777.0f);
    EXPECT_EQ(value != -777.0f, GetParam().valid) << GetParam().text;
    EXPECT_EQ(log.Count("is not"), GetParam().valid ? 0 : 1);
}

TEST_P(SettingsBoolStringTest, ParsesStrictly) {
    Settings settings;
    ASSERT_TRUE(settings.ApplyOverride(std::string("b=") + GetParam().text));
    LogCapture log;
    // A bool has no spare value to mark the fallback, so the key is read twice with opposite
    // defaults. Equal answers mean that the text decided; "yes" gives true and then false, so it
    // was refused.
    const bool asTrue = settings.GetBool("b", true);
    const bool asFalse = settings.GetBool("b", false);
    EXPECT_EQ(asTrue == asFalse, GetParam().valid) << GetParam().text;
    // Both reads of a refused string warn, hence two lines.
    EXPECT_EQ(log.Count("is not"), GetParam().valid ? 0 : 2);
}

// 2147483647 is the largest int, and the next number is refused instead of wrapping. The whole
// text must be a plain decimal number, so spaces, a plus sign, trailing letters and hex are all
// turned down.
INSTANTIATE_TEST_SUITE_P(Strings, SettingsIntStringTest,
                         ::testing::Values(StringCase{"12", true}, StringCase{"-3", true}, StringCase{"0", true},
                                           StringCase{"2147483647", true}, StringCase{"2147483648", false},
                                           StringCase{"12abc", false}, StringCase{" 12", false},
                                           StringCase{"12 ", false}, StringCase{"1.5", false},
                                           StringCase{"0x10", false}, StringCase{"", false},
                                           StringCase{"+4", false}, StringCase{"ten", false}));
// 1e39 is beyond the largest float, about 3.4e38. "nan", "inf" and hex floats are refused although
// C's strtof would read them, and a decimal comma is not accepted either.
INSTANTIATE_TEST_SUITE_P(Strings, SettingsFloatStringTest,
                         ::testing::Values(StringCase{"0.5", true}, StringCase{"-2", true}, StringCase{"1e-3", true},
                                           StringCase{"3.", true}, StringCase{"1e39", false},
                                           StringCase{"nan", false}, StringCase{"inf", false},
                                           StringCase{"0.5s", false}, StringCase{" 1", false},
                                           StringCase{"", false}, StringCase{"0x1p3", false},
                                           StringCase{"1,5", false}));
// Only four spellings count, in lower case; "2" is not taken as true merely for being non-zero.
INSTANTIATE_TEST_SUITE_P(Strings, SettingsBoolStringTest,
                         ::testing::Values(StringCase{"true", true}, StringCase{"false", true}, StringCase{"1", true},
                                           StringCase{"0", true}, StringCase{"TRUE", false}, StringCase{"yes", false},
                                           StringCase{"", false}, StringCase{"2", false},
                                           StringCase{"true ", false}));

TEST_F(SettingsTest, CommandLineBeatsEnvironmentBeatsFile) {
    ASSERT_TRUE(settings.LoadFile(Write("s.json", R"({"ads": {"fill": "always", "latencySeconds": 0.5}})")));
    ScopedEnv latency("CITY_SETTING_ADS__LATENCYSECONDS", nullptr);
    EXPECT_EQ(settings.GetString("ads.fill"), "always");
    {
        // Set after the file was loaded and still seen, so the environment is consulted at the
        // time of the read. When the block ends the variable is gone again and the file's value
        // returns.
        ScopedEnv fill("CITY_SETTING_ADS__FILL", "never");
        EXPECT_EQ(settings.GetString("ads.fill"), "never");
        ASSERT_TRUE(settings.ApplyOverride("ads.fill=sometimes"));
        EXPECT_EQ(settings.GetString("ads.fill"), "sometimes");
        ASSERT_TRUE(settings.ApplyOverride("ads.fill=later"));  // the last one wins
        EXPECT_EQ(settings.GetString("ads.fill"), "later");
        // Drops both overrides, not just the last, so the environment's value shows through again.
        settings.ClearOverrides();
        EXPECT_EQ(settings.GetString("ads.fill"), "never");
    }
    EXPECT_EQ(settings.GetString("ads.fill"), "always");
    EXPECT_EQ(settings.GetFloat("ads.latencySeconds"), 0.5f);
}

TEST_F(SettingsTest, OverridesMayAddKeysTheFileLacks) {
    // No file is loaded in this test, so the key exists through the environment alone.
    ScopedEnv env("CITY_SETTING_NETWORK__REACHABLE", "false");
    EXPECT_TRUE(settings.Has("network.reachable"));
    EXPECT_FALSE(settings.GetBool("network.reachable", true));
    EXPECT_FALSE(settings.Has("ads.mrecId"));
    ASSERT_TRUE(settings.ApplyOverride("ads.mrecId=a=b"));  // split at the first '='
    EXPECT_EQ(settings.GetString("ads.mrecId"), "a=b");
    ASSERT_TRUE(settings.ApplyOverride("empty="));
    // An empty value is still a value: the key exists, and the default "d" is not used.
    EXPECT_TRUE(settings.Has("empty"));
    EXPECT_EQ(settings.GetString("empty", "d"), "");
}

TEST_F(SettingsTest, BadNumberFromTheEnvironmentNamesTheVariable) {
    ScopedEnv env("CITY_SETTING_ADS__LATENCYSECONDS", "half");
    LogCapture log;
    EXPECT_EQ(settings.GetFloat("ads.latencySeconds", 0.5f), 0.5f);
    ASSERT_EQ(log.Lines().size(), 1u);
    // The variable's name in the message tells the user which source to correct, since the key
    // alone could have come from anywhere.
    EXPECT_NE(log.Lines()[0].text.find("ads.latencySeconds = 'half'"), std::string::npos) << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[0].text.find("CITY_SETTING_ADS__LATENCYSECONDS"), std::string::npos);
}

TEST(SettingsNameTest, EnvironmentNameRule) {
    // Letters become upper case and a dot becomes two underscores, so "a.b" gives A__B while "a_b"
    // gives A_B. Keys that differ only in case share one variable.
    EXPECT_EQ(Settings::EnvironmentName("ads.sdkKey"), "CITY_SETTING_ADS__SDKKEY");
    EXPECT_EQ(Settings::EnvironmentName("network.reachable"), "CITY_SETTING_NETWORK__REACHABLE");
    EXPECT_EQ(Settings::EnvironmentName("rateUsUrl"), "CITY_SETTING_RATEUSURL");
    EXPECT_EQ(Settings::EnvironmentName("input.move_x-2"), "CITY_SETTING_INPUT__MOVE_X-2");
}

TEST_F(SettingsTest, MalformedFileKeepsPreviousValuesAndSaysWhere) {
    ASSERT_TRUE(settings.LoadFile(Write("good.json", R"({"a": 1, "ads": {"fill": "always"}})")));
    // The fault is on the second line, after a valid "a": 2. That a still reads 1 afterwards shows
    // that nothing is taken over until the whole file has been accepted.
    const fs::path bad = Write("bad.json", "{\"a\": 2,\n \"b\": tru }");
    LogCapture log;
    EXPECT_FALSE(settings.LoadFile(bad));
    EXPECT_EQ(settings.GetInt("a"), 1);
    EXPECT_EQ(settings.GetString("ads.fill"), "always");
    EXPECT_FALSE(settings.Has("b"));
    // The remembered path also stays with the file whose values are in use.
    EXPECT_EQ(settings.File(), dir / "good.json");
    ASSERT_EQ(log.Lines().size(), 1u);
    const LogLine& line = log.Lines()[0];
    EXPECT_EQ(line.level, LogLevel::Error);
    EXPECT_NE(line.text.find(bad.string()), std::string::npos) << line.text;
    EXPECT_NE(line.text.find("line 2, column"), std::string::npos) << line.text;
    EXPECT_NE(line.text.find("previous settings kept"), std::string::npos) << line.text;
}

// name becomes part of the test's name, so it may hold only letters, digits and underscores.
// reason is a fragment of the expected message.
struct BadFileCase {
    const char* name;
    const char* contents;
    const char* reason;
};

// Takes over the directory and helpers of SettingsTest and adds only the parameter. TestWithParam
// would bring in a second Test base class.
class SettingsBadFileTest : public SettingsTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(SettingsBadFileTest, IsRejectedAndChangesNothing) {
    ASSERT_TRUE(settings.LoadFile(Write("good.json", R"({"a": 1})")));
    LogCapture log;
    EXPECT_FALSE(settings.LoadFile(Write("bad.json", GetParam().contents)));
    EXPECT_EQ(settings.GetInt("a"), 1);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("bad.json"), std::string::npos) << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[0].text.find(GetParam().reason), std::string::npos) << log.Lines()[0].text;
}

// Some of these are valid JSON and are refused for other reasons. In "GivenTwice" the nested fill
// and the flat "ads.fill" are the same key, which would leave its value open. 1e50 is larger than
// any float.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsBadFileTest,
    ::testing::Values(BadFileCase{"Empty", "", "malformed JSON"},
                      BadFileCase{"Unterminated", R"({"a": {"b": 1})", "malformed JSON"},
                      BadFileCase{"TopLevelArray", "[1, 2]", "top level is a JSON array"},
                      BadFileCase{"GivenTwice", R"({"ads": {"fill": "x"}, "ads.fill": "y"})",
                                  "'ads.fill' is given twice"},
                      BadFileCase{"EmptyNamePart", R"({"ads": {"": 1}})", "empty name"},
                      BadFileCase{"NumberTooLarge", R"({"a": 1e50})", "overflow"}),
    [](const ::testing::TestParamInfo<BadFileCase>& param) { return std::string(param.param.name); });

TEST_F(SettingsTest, MissingFileIsReportedAndChangesNothing) {
    ASSERT_TRUE(settings.ApplyOverride("x=1"));
    LogCapture log;
    EXPECT_FALSE(settings.LoadFile(dir / "absent.json"));
    EXPECT_EQ(log.Count("absent.json"), 1);
    // Overrides are kept apart from the file, so a failed load does not disturb them.
    EXPECT_EQ(settings.GetInt("x"), 1);
}

TEST_F(SettingsTest, MalformedOverrideIsRejected) {
    // Covers a missing '=', a missing key, empty parts around a dot, and a space or slash in the
    // key.
    for (const char* text : {"noequals", "=value", "a..b=1", ".a=1", "a.=1", "a b=1", "a/b=1", ""}) {
        // A new capture for each text, so that the count of one line applies to that text alone.
        LogCapture log;
        EXPECT_FALSE(settings.ApplyOverride(text)) << text;
        ASSERT_EQ(log.Lines().size(), 1u) << text;
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find("malformed override"), std::string::npos);
        EXPECT_NE(log.Lines()[0].text.find("--set ads.fill=never"), std::string::npos);
    }
    EXPECT_FALSE(settings.Has("a"));
    EXPECT_FALSE(settings.Has(""));
}

TEST(SettingsNameTest, SecretKeys) {
    // The words key, secret and token are matched anywhere in the name and in any case.
    // "keyboard.layout" is therefore masked as well: the rule would rather hide too much than too
    // little.
    for (const char* key : {"ads.sdkKey", "apiKEY", "clientSecret", "auth.Token", "keyboard.layout"})
        EXPECT_TRUE(Settings::IsSecretKey(key)) << key;
    for (const char* key : {"ads.bannerId", "rateUsUrl", "network.reachable"})
        EXPECT_FALSE(Settings::IsSecretKey(key)) << key;
    EXPECT_EQ(Settings::Shown("ads.sdkKey", "abc"), "<masked>");
    EXPECT_EQ(Settings::Shown("ads.fill", "abc"), "'abc'");
}

TEST_F(SettingsTest, SecretValuesAreNeverLoggedInClear) {
    ASSERT_TRUE(settings.LoadFile(Write("s.json", R"({"ads": {"sdkKey": "file-secret-1"}, "auth": {"Token": 5}})")));
    LogCapture log;
    // Asking for the wrong type is deliberate: it provokes a warning, which would normally quote
    // the value.
    EXPECT_EQ(settings.GetInt("ads.sdkKey", 3), 3);
    EXPECT_FALSE(settings.GetBool("auth.Token", false));
    ASSERT_TRUE(settings.ApplyOverride("ads.sdkKey=cli-secret-2"));
    EXPECT_EQ(settings.GetString("ads.sdkKey"), "cli-secret-2");  // the value itself is intact
    // Without an '=' there is no telling key from value, so the message must not repeat the text.
    EXPECT_FALSE(settings.ApplyOverride("ads.sdkKey:cli-secret-3"));
    // Here the '=' comes after the secret, which puts the secret in the key part, so echoing the
    // key would reveal it too.
    EXPECT_FALSE(settings.ApplyOverride("ads.sdkKey cli-secret-4=x"));
    {
        ScopedEnv env("CITY_SETTING_API__SECRET", "env-secret-5");
        EXPECT_EQ(settings.GetInt("api.secret", 1), 1);
    }
    // The stray x breaks the JSON right after the secret. A parser message that quotes the text
    // around the fault would carry it into the log.
    EXPECT_FALSE(settings.LoadFile(Write("bad.json", R"({"ads": {"sdkKey": "file-secret-6"x}})")));

    // The exact count matters, because a report that was never written would pass the search for
    // secrets below.
    ASSERT_EQ(log.Lines().size(), 7u);
    for (const LogLine& line : log.Lines()) {
        // The common beginnings of the numbered values are enough to catch each of them.
        for (const char* secret : {"file-secret", "cli-secret", "env-secret"})
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    }
    EXPECT_TRUE(AnyLineContains(log, "ads.sdkKey = <masked>"));
    EXPECT_TRUE(AnyLineContains(log, "api.secret = <masked>"));
    EXPECT_TRUE(AnyLineContains(log, "auth.Token = <masked>"));
    // The malformed-JSON report still says where.
    EXPECT_TRUE(AnyLineContains(log, "line 1, column"));
}

}  // namespace
}  // namespace engine
