#pragma once
// The persisted profile: integer and float entries by key (coins, ammo per
// slot, kit counts, story progress, volumes). The World owns one, opens it on
// the profile file and calls Flush at the end of every frame, so a change is on
// disk by the end of the frame that made it. A store never opened lives in
// memory only.
//
// File: {"version":1,"ints":{"key":3,...},"floats":{"key":0.5,...}} (UTF-8).
// - Writes are atomic (POSIX): a temporary "<name>.tmp-<pid>-<n>" in the same
//   directory, written, fsync'd, renamed over the file, then the directory is
//   fsync'd. A crash leaves the old file or the new one, never a mix; a
//   temporary left by a crash is ignored and removed by the next Open.
// - Floats are written in the shortest form that reads back bit-identical.
// - A corrupt file (malformed JSON, wrong shape, wrong value kinds, an unknown
//   version) is reported with Log::Error, moved aside to "<name>.corrupt-<n>"
//   (first free n from 1; never overwritten, never deleted), and the store
//   starts empty, so every read gives its default.
//
// Keys share one namespace across kinds: SetFloat on an int entry turns it into
// a float entry. A read of the wrong kind (GetFloat of an int entry) gives the
// default, as in the engine the gameplay code was written for.
// Main thread only.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace engine {

class PreferenceStore {
public:
    PreferenceStore() = default;
    // Writes pending changes (as Flush) when a file is open.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Binds the store to `file` and loads it, replacing the current entries
    // (pending changes go to the previously open file first). Returns true when
    // the file's entries were loaded or there was no file (a fresh install:
    // empty store). Returns false when a file existed but could not be used;
    // the store is then empty and usable either way:
    // - corrupt: kept aside as above, later writes create a new file;
    // - unreadable (permissions, I/O): logged, and the store stays in memory
    //   only so that it never overwrites a profile it could not read.
    bool Open(const std::filesystem::path& file);

    // Writes the entries if anything changed since the last write; returns
    // whether the file now holds them. Creates missing directories. On failure
    // the change stays pending (retried by the next Flush) and the first failure
    // of a run of failures is logged. Memory-only store: clears the pending flag.
    bool Flush();
    // Changes not yet written.
    bool IsDirty() const { return dirty; }
    // The bound file; empty when the store is memory-only.
    const std::filesystem::path& File() const { return file; }

    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    // NaN and infinities are refused with a warning; the entry stays unchanged.
    void SetFloat(const std::string& key, float value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // The profile file: $CITY_DATA_DIR/prefs.json when CITY_DATA_DIR is set
    // (tests and CI), else $XDG_DATA_HOME/city/prefs.json when XDG_DATA_HOME is
    // an absolute path, else ~/.local/share/city/prefs.json. Only computes the
    // path; Flush creates the directories.
    static std::filesystem::path DefaultPath();

private:
    bool ValidKey(const std::string& key, const char* operation) const;
    bool Load();
    bool WriteFile(std::string& error);
    void RemoveLeftoverTemporaries() const;
    bool MoveAside(std::filesystem::path& movedTo, std::string& error) const;

    std::filesystem::path file;
    std::map<std::string, int> ints;
    std::map<std::string, float> floats;
    bool dirty = false;
    bool writeFailing = false;  // a failure was logged; log again only after a success
};

}  // namespace engine
