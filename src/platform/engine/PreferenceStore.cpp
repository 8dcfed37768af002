#include "platform/engine/PreferenceStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/FileReplace.h"
#include "platform/engine/Log.h"
#include "platform/engine/Quoted.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Floats held as float, so that writing uses the shortest form that reads back
// as the same float and reading converts the text straight to float (through
// double it could round twice).
using ProfileJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

constexpr int FileVersion = 1;
constexpr int MaxCorruptCopies = 10000;

// A value for a message, cut short so a stray blob does not flood the log.
std::string Shown(const ProfileJson& value) {
    std::string text = value.dump(-1, ' ', true);
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

std::string ErrnoText(int error) { return std::generic_category().message(error); }

// The checks nlohmann applies when writing a string, made up front so that a
// bad key is refused at the Set rather than failing every later write.
bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        uint32_t cp = 0;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + static_cast<size_t>(extra) >= text.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        static constexpr uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

bool ReadWholeFile(const fs::path& path, std::string& out, int& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return false;
    }
    out.clear();
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

// Checks the parsed file and fills the maps; on failure says what is wrong.
bool ReadEntries(const ProfileJson& root, std::map<std::string, int>& ints, std::map<std::string, float>& floats,
                 std::string& error, std::vector<std::string>& ignored) {
    if (!root.is_object()) {
        error = std::string("the top level is a JSON ") + root.type_name() + ", expected an object";
        return false;
    }
    auto version = root.find("version");
    if (version == root.end()) {
        error = "'version' is missing";
        return false;
    }
    if (!version->is_number_integer() || version->get<int64_t>() != FileVersion) {
        error = "'version' is " + Shown(*version) + ", expected " + std::to_string(FileVersion);
        return false;
    }
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != "version" && it.key() != "ints" && it.key() != "floats") ignored.push_back(it.key());

    if (auto section = root.find("ints"); section != root.end()) {
        if (!section->is_object()) {
            error = std::string("'ints' is a JSON ") + section->type_name() + ", expected an object";
            return false;
        }
        for (auto it = section->begin(); it != section->end(); ++it) {
            const ProfileJson& v = it.value();
            bool inRange = false;
            if (v.is_number_unsigned())
                inRange = v.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX);
            else if (v.is_number_integer())
                inRange = v.get<int64_t>() >= INT_MIN && v.get<int64_t>() <= INT_MAX;
            if (!inRange) {
                error = "ints entry '" + it.key() + "' is " + Shown(v) + ", expected an integer in the int range";
                return false;
            }
            ints[it.key()] = static_cast<int>(v.get<int64_t>());
        }
    }
    if (auto section = root.find("floats"); section != root.end()) {
        if (!section->is_object()) {
            error = std::string("'floats' is a JSON ") + section->type_name() + ", expected an object";
            return false;
        }
        for (auto it = section->begin(); it != section->end(); ++it) {
            const ProfileJson& v = it.value();
            float f = 0;
            if (v.is_number_float())
                f = v.get<float>();
            else if (v.is_number_unsigned())
                f = static_cast<float>(v.get<uint64_t>());
            else if (v.is_number_integer())
                f = static_cast<float>(v.get<int64_t>());
            else {
                error = "floats entry '" + it.key() + "' is " + Shown(v) + ", expected a number";
                return false;
            }
            if (!std::isfinite(f)) {
                error = "floats entry '" + it.key() + "' is " + Shown(v) + ", outside the float range";
                return false;
            }
            if (ints.count(it.key())) {
                error = "'" + it.key() + "' is both an ints and a floats entry";
                return false;
            }
            floats[it.key()] = f;
        }
    }
    return true;
}

}  // namespace

PreferenceStore::~PreferenceStore() {
    if (dirty && !file.empty()) Flush();
}

bool PreferenceStore::Open(const std::filesystem::path& path) {
    if (dirty && !file.empty()) Flush();
    file = path;
    ints.clear();
    floats.clear();
    dirty = false;
    writeFailing = false;
    RemoveLeftoverTemporaries();
    return Load();
}

void PreferenceStore::RemoveLeftoverTemporaries() const {
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const std::string prefix = file.filename().string() + ".tmp-";
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) return;  // no directory yet: nothing left over
    std::vector<fs::path> leftovers;
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0)
            leftovers.push_back(entry.path());
    }
    for (const fs::path& leftover : leftovers) {
        // The rename never happened, so the file beside it is the last complete write.
        if (fs::remove(leftover, ec))
            Log::Warning("PreferenceStore: removed " + Quoted(leftover) + " left by an interrupted write");
        else if (ec)
            Log::Warning("PreferenceStore: could not remove " + Quoted(leftover) +
                         " left by an interrupted write: " + ec.message());
    }
}

bool PreferenceStore::Load() {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (status.type() == fs::file_type::not_found) return true;  // fresh install
    std::string text;
    int readError = 0;
    std::string problem;
    if (ec)
        problem = ec.message();
    else if (status.type() != fs::file_type::regular)
        problem = "not a regular file";
    else if (!ReadWholeFile(file, text, readError))
        problem = ErrnoText(readError);
    if (!problem.empty()) {
        Log::Error("PreferenceStore: cannot read " + Quoted(file) + ": " + problem +
                   "; the profile stays in memory only this run so the file is not overwritten");
        file.clear();
        return false;
    }

    std::string error;
    std::vector<std::string> ignored;
    std::map<std::string, int> loadedInts;
    std::map<std::string, float> loadedFloats;
    try {
        const ProfileJson root = ProfileJson::parse(text);
        if (!ReadEntries(root, loadedInts, loadedFloats, error, ignored)) error = "wrong shape: " + error;
    } catch (const ProfileJson::exception& e) {
        std::string what = e.what();
        // Drops nlohmann's "[json.exception.parse_error.101] " tag.
        if (auto tag = what.find("] "); what.rfind("[json.exception.", 0) == 0 && tag != std::string::npos)
            what.erase(0, tag + 2);
        error = "malformed JSON: " + what;
    }
    if (error.empty()) {
        for (const std::string& name : ignored)
            Log::Warning("PreferenceStore: " + Quoted(file) + ": ignoring unknown member '" + name + "'");
        ints = std::move(loadedInts);
        floats = std::move(loadedFloats);
        return true;
    }

    fs::path movedTo;
    std::string moveError;
    if (MoveAside(movedTo, moveError)) {
        Log::Error("PreferenceStore: corrupt profile " + Quoted(file) + ": " + error + "; kept aside as " +
                   Quoted(movedTo) + "; starting with defaults");
    } else {
        Log::Error("PreferenceStore: corrupt profile " + Quoted(file) + ": " + error +
                   "; could not keep it aside (" + moveError +
                   "); starting with defaults, in memory only this run so the file is not overwritten");
        file.clear();
    }
    return false;
}

bool PreferenceStore::MoveAside(std::filesystem::path& movedTo, std::string& error) const {
    for (int n = 1; n <= MaxCorruptCopies; ++n) {
        fs::path candidate = file;
        candidate += ".corrupt-" + std::to_string(n);
        // link() fails rather than replace an existing name, so an earlier
        // corrupt copy is never overwritten, even by a racing process.
        if (::link(file.c_str(), candidate.c_str()) == 0) {
            if (::unlink(file.c_str()) != 0) {
                error = "kept as " + Quoted(candidate) + " but could not remove the original: " + ErrnoText(errno);
                return false;
            }
            movedTo = candidate;
            return true;
        }
        const int linkError = errno;
        if (linkError == EEXIST) continue;
        if (linkError == EPERM || linkError == ENOTSUP || linkError == EOPNOTSUPP || linkError == EXDEV ||
            linkError == EMLINK || linkError == ENOSYS) {
            // File systems without hard links: check, then rename.
            std::error_code ec;
            if (fs::exists(candidate, ec) || ec) continue;
            fs::rename(file, candidate, ec);
            if (ec) {
                error = ec.message();
                return false;
            }
            movedTo = candidate;
            return true;
        }
        error = ErrnoText(linkError);
        return false;
    }
    error = "every name up to .corrupt-" + std::to_string(MaxCorruptCopies) + " is taken";
    return false;
}

bool PreferenceStore::Flush() {
    if (!dirty) return true;
    if (file.empty()) {
        dirty = false;
        return true;
    }
    std::string error;
    if (!WriteFile(error)) {
        if (!writeFailing)
            Log::Error("PreferenceStore: cannot write " + Quoted(file) + ": " + error +
                       "; the change is kept and retried every frame");
        writeFailing = true;
        return false;
    }
    if (writeFailing) Log::Info("PreferenceStore: " + Quoted(file) + " written again");
    writeFailing = false;
    dirty = false;
    return true;
}

bool PreferenceStore::WriteFile(std::string& error) {
    ProfileJson root = ProfileJson::object();
    root["version"] = FileVersion;
    root["ints"] = ProfileJson::object();
    root["floats"] = ProfileJson::object();
    for (const auto& [key, value] : ints) root["ints"][key] = value;
    for (const auto& [key, value] : floats) root["floats"][key] = value;
    std::string text;
    try {
        text = root.dump(2) + "\n";
    } catch (const ProfileJson::exception& e) {
        error = e.what();
        return false;
    }

    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        error = "cannot create " + Quoted(dir) + ": " + ec.message();
        return false;
    }
    return ReplaceFileContents(file, text, true, error);
}

bool PreferenceStore::ValidKey(const std::string& key, const char* operation) const {
    if (IsValidUtf8(key)) return true;
    Log::Error(std::string("PreferenceStore: ") + operation + ": the key is not valid UTF-8; ignored");
    return false;
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = ints.find(key);
    return it == ints.end() ? defaultValue : it->second;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    if (!ValidKey(key, "SetInt")) return;
    const bool wasFloat = floats.erase(key) > 0;
    auto [it, inserted] = ints.try_emplace(key, value);
    if (!inserted && it->second == value && !wasFloat) return;
    it->second = value;
    dirty = true;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = floats.find(key);
    return it == floats.end() ? defaultValue : it->second;
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        Log::Warning("PreferenceStore: SetFloat('" + key + "', " + (std::isnan(value) ? "NaN" : "infinity") +
                     ") refused: only finite values are stored; the entry is unchanged");
        return;
    }
    if (!ValidKey(key, "SetFloat")) return;
    const bool wasInt = ints.erase(key) > 0;
    auto [it, inserted] = floats.try_emplace(key, value);
    // Compared bit for bit, so 0 over -0 counts as a change.
    if (!inserted && std::bit_cast<uint32_t>(it->second) == std::bit_cast<uint32_t>(value) && !wasInt) return;
    it->second = value;
    dirty = true;
}

bool PreferenceStore::HasKey(const std::string& key) const { return ints.count(key) > 0 || floats.count(key) > 0; }

void PreferenceStore::DeleteKey(const std::string& key) {
    if (ints.erase(key) + floats.erase(key) > 0) dirty = true;
}

void PreferenceStore::DeleteAll() {
    if (ints.empty() && floats.empty()) return;
    ints.clear();
    floats.clear();
    dirty = true;
}

std::filesystem::path PreferenceStore::DefaultPath() {
    auto env = [](const char* name) -> std::string {
        const char* value = std::getenv(name);
        return value ? std::string(value) : std::string();
    };
    if (std::string dataDir = env("CITY_DATA_DIR"); !dataDir.empty()) return fs::path(dataDir) / "prefs.json";
    // The XDG spec says a relative XDG_DATA_HOME is invalid and to be ignored.
    if (std::string xdg = env("XDG_DATA_HOME"); !xdg.empty() && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "city" / "prefs.json";
    std::string home = env("HOME");
    if (home.empty()) {
        if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) home = user->pw_dir;
    }
    if (home.empty()) {
        Log::Warning("PreferenceStore: neither CITY_DATA_DIR, XDG_DATA_HOME nor HOME is set; "
                     "keeping the profile in ./city/prefs.json");
        return fs::path("city") / "prefs.json";
    }
    return fs::path(home) / ".local" / "share" / "city" / "prefs.json";
}

}  // namespace engine
