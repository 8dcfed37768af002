#pragma once
// Per-build settings: addresses, the ads SDK key and ad-unit ids, the store
// page, network reachability for the stand-in SDKs, later input mapping. Read
// from content/settings.json; gameplay code asks here instead of hard-coding.
//
// Keys are dotted paths into the file: {"ads": {"sdkKey": "x"}} is "ads.sdkKey".
// A member whose name holds dots ({"ads.sdkKey": "x"}) means the same key; a
// file giving one key twice that way is rejected. Keys are case-sensitive. A
// JSON null counts as absent. The file may hold // and /* */ comments.
//
// Three layers, highest first:
//   1. command line: ApplyOverride("key=value") for each `--set key=value`;
//      a later override of the same key wins;
//   2. environment: CITY_SETTING_<NAME>, where NAME is the key with ASCII
//      letters upper-cased and each '.' replaced by "__" (two underscores);
//      every other character stays as it is. "ads.sdkKey" is read from
//      CITY_SETTING_ADS__SDKKEY, "network.reachable" from
//      CITY_SETTING_NETWORK__REACHABLE. Read when asked (not cached), so a
//      variable set to "" counts as set;
//   3. the file.
// Values from layers 1 and 2 are strings, and so may be the file's; a string is
// read strictly by the typed getters: GetInt takes an optional '-' and decimal
// digits only, in int range; GetFloat takes decimal or exponent notation
// ("0.5", "-2", "1e-3"), finite; GetBool takes exactly "true", "false", "1"
// or "0". The file's typed values: GetInt takes integers, GetFloat any number,
// GetBool true/false and the integers 0/1, GetString strings and also numbers
// and booleans as their JSON text. Anything else logs a warning naming the key,
// the value and where it came from, and returns the default.
//
// Secrets: a key whose name contains "key", "secret" or "token" (any case) has
// its value masked in every message this class logs.
// Main thread only.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Settings {
public:
    Settings();
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // Replaces the file layer with `file`'s values. On failure (missing file,
    // malformed JSON with its line and column, a bad key) logs an error naming
    // the file, keeps every previous value and returns false.
    bool LoadFile(const std::filesystem::path& file);
    // The last file loaded; empty before any.
    const std::filesystem::path& File() const { return file; }

    // Adds a command-line override, "key=value" (split at the first '='; the
    // value may be empty). The key is a dotted name of ASCII letters, digits,
    // '_' and '-' with no empty part. A malformed one logs an error saying the
    // expected form and changes nothing.
    bool ApplyOverride(const std::string& keyEqualsValue);
    // Drops every command-line override.
    void ClearOverrides();

    // Whether any layer gives the key a value.
    bool Has(const std::string& key) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    bool GetBool(const std::string& key, bool defaultValue = false) const;

    // The environment variable for a key, by the rule above.
    static std::string EnvironmentName(std::string_view key);
    // Whether values of this key are masked in messages.
    static bool IsSecretKey(std::string_view key);
    // `value` quoted for a message, or "<masked>" for a secret key.
    static std::string Shown(std::string_view key, std::string_view value);

private:
    struct FileValues;  // the file layer, flattened; keeps JSON out of this header
    struct Found;

    Found Lookup(const std::string& key) const;
    void WarnBad(const std::string& key, const Found& found, const char* expected, const std::string& fallback) const;

    std::filesystem::path file;
    std::unique_ptr<FileValues> fileValues;
    std::map<std::string, std::string> overrides;
};

}  // namespace engine
