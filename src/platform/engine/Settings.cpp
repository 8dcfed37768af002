#include "platform/engine/Settings.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/Quoted.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Numbers read straight to float, as the typed getters return them, so that a
// file's "0.1" and an override's "0.1" give the same float.
using SettingsJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// Plain ASCII ranges keep the result independent of the locale.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// nlohmann's parse messages end with "last read: '<text>'", which may hold
// part of a secret value; keep the position and the reason, drop the text.
std::string ParseErrorText(const std::string& what) {
    std::string text = what;
    if (auto tag = text.find("] "); text.rfind("[json.exception.", 0) == 0 && tag != std::string::npos)
        text.erase(0, tag + 2);
    const std::string lastRead = "; last read: '";
    if (auto start = text.find(lastRead); start != std::string::npos) {
        // Searched from the end, as the quoted text could itself hold "'; expected ". From "error;
        // last read: 'ab'; expected '}'" the erase leaves "error; expected '}'", with the + 1
        // taking the closing quote along.
        const auto expected = text.rfind("'; expected ");
        if (expected != std::string::npos && expected >= start + lastRead.size())
            text.erase(start, expected + 1 - start);
        else
            text.erase(start);
    }
    return text;
}

// from_chars skips no spaces and takes no '+', and the end check rejects leftovers: "12x" stops at
// 'x' and fails, "3000000000" is out of range. `out` changes only on success.
bool ParseInt(std::string_view text, int& out) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return false;
    out = value;
    return true;
}

bool ParseFloat(std::string_view text, float& out) {
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // from_chars also accepts "inf" and "nan", so isfinite is needed to keep them out.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

bool ParseBool(std::string_view text, bool& out) {
    if (text == "true" || text == "1") {
        out = true;
        return true;
    }
    if (text == "false" || text == "0") {
        out = false;
        return true;
    }
    return false;
}

// Stricter than the rule for member names in a file, which HasEmptyPart checks only for empty
// parts.
bool ValidOverrideKey(std::string_view key) {
    if (key.empty() || key.front() == '.' || key.back() == '.') return false;
    char previous = 0;
    for (char c : key) {
        const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                          c == '-';
        if (!word && c != '.') return false;
        if (c == '.' && previous == '.') return false;
        previous = c;
    }
    return true;
}

// `name` is one JSON member name, which may itself hold dots: "a.b" is fine, while ".a", "a." and
// "a..b" have an empty part.
bool HasEmptyPart(std::string_view name) {
    return name.empty() || name.front() == '.' || name.back() == '.' || name.find("..") != std::string_view::npos;
}

// Adds the leaves of `object` to `out` under their dotted paths: {"a": {"b": 1, "c": null}} gives
// only "a.b" = 1. Arrays are kept whole as one value, and an empty object leaves no entry. On
// failure `out` may be partly filled, so the caller has to discard it.
bool Flatten(const SettingsJson& object, const std::string& prefix, std::map<std::string, SettingsJson>& out,
             std::string& error) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string full = prefix.empty() ? it.key() : prefix + "." + it.key();
        if (HasEmptyPart(it.key())) {
            error = "member '" + full + "' has an empty name or name part";
            return false;
        }
        const SettingsJson& value = it.value();
        if (value.is_object()) {
            if (!Flatten(value, full, out, error)) return false;
        } else if (!value.is_null()) {
            // emplace refuses a key already present, as "a.b" is the second time in {"a": {"b":
            // 1}, "a.b": 2}.
            if (!out.emplace(full, value).second) {
                error = "'" + full + "' is given twice (nested and dotted)";
                return false;
            }
        }
    }
    return true;
}

}  // namespace

struct Settings::FileValues {
    std::map<std::string, SettingsJson> values;
};

// Where a key's value came from, and the value: `text` for the string layers,
// `json` for the file.
struct Settings::Found {
    enum class From { Nowhere, CommandLine, Environment, File };
    From from = From::Nowhere;
    std::string text;
    // Points into fileValues, so it lasts only until the next successful LoadFile; null for the
    // other sources.
    const SettingsJson* json = nullptr;

    // Needs a found value: with Nowhere, json is null and would be dereferenced. The getters
    // return the default before asking.
    bool IsString() const { return from == From::CommandLine || from == From::Environment || json->is_string(); }
    const std::string& String() const { return json ? json->get_ref<const std::string&>() : text; }
    std::string ValueText() const {
        if (!json) return text;
        // Strings come without their JSON quotes; other values as compact JSON with non-ASCII
        // characters escaped, so an array shows as [1,2].
        return json->is_string() ? json->get<std::string>() : json->dump(-1, ' ', true);
    }
    std::string Where(const std::string& key, const fs::path& file) const {
        switch (from) {
            case From::CommandLine: return "from --set";
            case From::Environment: return "from environment " + EnvironmentName(key);
            case From::File: return "in " + Quoted(file);
            case From::Nowhere: break;
        }
        return "nowhere";
    }
};

// Starts with an empty map instead of a null pointer, because Lookup dereferences fileValues
// without a check.
Settings::Settings() : fileValues(std::make_unique<FileValues>()) {}
// Defined here, where FileValues is complete, as unique_ptr needs that to delete it.
Settings::~Settings() = default;

bool Settings::LoadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Settings: cannot read " + Quoted(path) + "; previous settings kept");
        return false;
    }
    std::ostringstream contents;
    contents << in.rdbuf();
    if (in.bad()) {
        Log::Error("Settings: cannot read " + Quoted(path) + "; previous settings kept");
        return false;
    }

    SettingsJson root;
    try {
        root = SettingsJson::parse(contents.str(), nullptr, true, /*ignore_comments=*/true);
    } catch (const SettingsJson::parse_error& e) {
        Log::Error("Settings: malformed JSON in " + Quoted(path) + ": " + ParseErrorText(e.what()) + " (byte " +
                   std::to_string(e.byte) + "); previous settings kept");
        return false;
    } catch (const SettingsJson::exception& e) {
        // Reached for errors other than syntax, such as a number too large for a float (1e50).
        Log::Error("Settings: malformed JSON in " + Quoted(path) + ": " + ParseErrorText(e.what()) +
                   "; previous settings kept");
        return false;
    }
    // Flatten asks the iterators for key(), which works on objects only.
    if (!root.is_object()) {
        Log::Error("Settings: " + Quoted(path) + ": the top level is a JSON " + root.type_name() +
                   ", expected an object; previous settings kept");
        return false;
    }
    auto loaded = std::make_unique<FileValues>();
    std::string error;
    if (!Flatten(root, "", loaded->values, error)) {
        Log::Error("Settings: " + Quoted(path) + ": " + error + "; previous settings kept");
        return false;
    }
    // Replaces the whole layer: a key missing from the new file is gone, while overrides stay.
    fileValues = std::move(loaded);
    file = path;
    return true;
}

bool Settings::ApplyOverride(const std::string& keyEqualsValue) {
    const auto equals = keyEqualsValue.find('=');
    if (equals == std::string::npos) {
        // Without '=' the text may be a key and a secret run together: never shown.
        Log::Error("Settings: malformed override (not shown): expected key=value, as in --set ads.fill=never");
        return false;
    }
    const std::string key = keyEqualsValue.substr(0, equals);
    if (!ValidOverrideKey(key)) {
        Log::Error("Settings: malformed override: the key " + Shown(key, key) +
                   " is not a dotted name of letters, digits, '_' and '-' (as in --set ads.fill=never)");
        return false;
    }
    const std::string value = keyEqualsValue.substr(equals + 1);
    overrides[key] = value;
    Log::Info("Settings: " + key + " = " + Shown(key, value) + " from --set");
    return true;
}

void Settings::ClearOverrides() { overrides.clear(); }

// The first layer holding the key wins even if its value turns out unusable: with --set a.b=abc
// over 3 in the file, GetInt("a.b") warns and returns the default, not 3. A key with '=' skips the
// environment, where a variable's name cannot hold that sign.
Settings::Found Settings::Lookup(const std::string& key) const {
    Found found;
    if (auto it = overrides.find(key); it != overrides.end()) {
        found.from = Found::From::CommandLine;
        found.text = it->second;
    } else if (const char* env = key.find('=') == std::string::npos ? std::getenv(EnvironmentName(key).c_str())
                                                                    : nullptr) {
        found.from = Found::From::Environment;
        found.text = env;
    } else if (auto fileIt = fileValues->values.find(key); fileIt != fileValues->values.end()) {
        found.from = Found::From::File;
        found.json = &fileIt->second;
    }
    return found;
}

// Runs on each failing read, as no result is cached, so a bad value read every frame also logs
// every frame.
void Settings::WarnBad(const std::string& key, const Found& found, const char* expected,
                       const std::string& fallback) const {
    Log::Warning("Settings: " + key + " = " + Shown(key, found.ValueText()) + " " + found.Where(key, file) +
                 " is not " + expected + "; using the default " + Shown(key, fallback));
}

bool Settings::Has(const std::string& key) const { return Lookup(key).from != Found::From::Nowhere; }

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) const {
    const Found found = Lookup(key);
    if (found.from == Found::From::Nowhere) return defaultValue;
    if (found.IsString()) return found.String();
    // Gives the value's JSON text, not the file's spelling: 1.50 reads as "1.5".
    if (found.json->is_number() || found.json->is_boolean()) return found.ValueText();
    WarnBad(key, found, "a string", defaultValue);
    return defaultValue;
}

int Settings::GetInt(const std::string& key, int defaultValue) const {
    const Found found = Lookup(key);
    if (found.from == Found::From::Nowhere) return defaultValue;
    int value = 0;
    if (found.IsString()) {
        if (ParseInt(found.String(), value)) return value;
    } else if (found.json->is_number_unsigned()) {
        // The parser stores non-negative integers as unsigned, so the signed branch below is left
        // with the negative ones. 3000000000 exceeds INT_MAX and falls through to the warning.
        const auto v = found.json->get<uint64_t>();
        if (v <= static_cast<uint64_t>(INT_MAX)) return static_cast<int>(v);
    } else if (found.json->is_number_integer()) {
        const auto v = found.json->get<int64_t>();
        if (v >= INT_MIN && v <= INT_MAX) return static_cast<int>(v);
    }
    WarnBad(key, found, "an integer in int range", std::to_string(defaultValue));
    return defaultValue;
}

float Settings::GetFloat(const std::string& key, float defaultValue) const {
    const Found found = Lookup(key);
    if (found.from == Found::From::Nowhere) return defaultValue;
    float value = 0;
    if (found.IsString()) {
        if (ParseFloat(found.String(), value)) return value;
    } else if (found.json->is_number()) {
        // Integers beyond 2^24 round to the nearest float.
        return found.json->get<float>();
    }
    // Dumping through JSON gives the float's short form, "0.1" where std::to_string gives
    // "0.100000".
    SettingsJson shownDefault = defaultValue;
    WarnBad(key, found, "a finite number", shownDefault.dump());
    return defaultValue;
}

bool Settings::GetBool(const std::string& key, bool defaultValue) const {
    const Found found = Lookup(key);
    if (found.from == Found::From::Nowhere) return defaultValue;
    bool value = false;
    if (found.IsString()) {
        if (ParseBool(found.String(), value)) return value;
    } else if (found.json->is_boolean()) {
        return found.json->get<bool>();
    } else if (found.json->is_number_integer()) {
        // An unsigned value above INT64_MAX turns negative here, so it cannot pass for 0 or 1.
        const auto v = found.json->get<int64_t>();
        if (v == 0 || v == 1) return v == 1;
    }
    WarnBad(key, found, "true, false, 1 or 0", defaultValue ? "true" : "false");
    return defaultValue;
}

// Different keys can share one variable: "a.b", "A.b" and "a__b" all give CITY_SETTING_A__B.
std::string Settings::EnvironmentName(std::string_view key) {
    std::string name = "CITY_SETTING_";
    for (char c : key) {
        if (c == '.')
            name += "__";
        else if (c >= 'a' && c <= 'z')
            name += static_cast<char>(c - 'a' + 'A');
        else
            name += c;
    }
    return name;
}

// Matches anywhere in the whole dotted key, so "keyboard.layout" counts as secret too.
bool Settings::IsSecretKey(std::string_view key) {
    const std::string lower = Lower(key);
    for (const char* word : {"key", "secret", "token"})
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

// The key alone decides, so a caller that cannot tell key from value, as ApplyOverride without an
// '=', passes the whole text as both.
std::string Settings::Shown(std::string_view key, std::string_view value) {
    if (IsSecretKey(key)) return "<masked>";
    return Quoted(value);
}

}  // namespace engine
