#pragma once
// The clips a world can play, by name. Loaded from the "clips" list of
// content/sounds/sounds.json; each entry is either a WAV file beside it
//   {"name": "Footstep1", "file": "footstep1.wav"}
// or a synthesised description (see ClipSynthesizer)
//   {"name": "PhoneRing", "parts": [...], "repeat": 2}
//   {"name": "Click", "kind": "tone", "frequency": 1200, "duration": 0.03}
// A broken entry is reported with the file and its place and left out; the
// other clips still load. File names must stay inside the sounds folder.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipSynthesizer.h"

namespace engine {

class LoadContext;

class AudioClipLibrary {
public:
    // Reads the "clips" array of a sounds document; `soundsDir` holds its files.
    // Errors are recorded on `ctx`.
    void Load(const nlohmann::json& clips, const std::filesystem::path& soundsDir, LoadContext& ctx);
    // Adds or replaces a clip (clips made at run time).
    void Add(std::shared_ptr<const AudioClip> clip);
    // Null when there is no such clip. A synthesised clip is rendered on its
    // first look-up. Main thread only.
    std::shared_ptr<const AudioClip> Find(std::string_view name) const;
    std::vector<std::string> Names() const;
    size_t size() const { return clips.size(); }

private:
    struct Entry {
        mutable std::shared_ptr<const AudioClip> clip;  // null until first rendered
        std::optional<ClipRecipe> recipe;
    };
    std::map<std::string, Entry, std::less<>> clips;
};

}  // namespace engine
