/*
 * Turns a JSON list into named clips and hands them out by name. A file entry is decoded while
 * loading, so its errors surface there; any other entry is kept as a parsed recipe, and Find
 * renders it when first asked and keeps the result. Load, Add and Find share one map, in which an
 * entry holds a finished clip, a recipe or, once rendered, both. Load refuses a name already in
 * the map, whereas Add replaces it.
 */
#include "platform/audio/AudioClipLibrary.h"

#include <algorithm>

#include "platform/audio/ClipSynthesizer.h"
#include "platform/audio/WavDecoder.h"
#include "platform/engine/LoadContext.h"

namespace engine {
namespace {

bool IsPlainRelative(const std::string& file) {
    // Works on the text of the path alone, without touching the disk. "steps/a.wav" passes;
    // "../a.wav", "steps/../a.wav", an absolute path and anything with a backslash do not.
    std::filesystem::path p(file);
    if (file.empty() || p.is_absolute() || file.find('\\') != std::string::npos) return false;
    return std::none_of(p.begin(), p.end(), [](const std::filesystem::path& step) { return step == ".."; });
}

}  // namespace

void AudioClipLibrary::Load(const nlohmann::json& list, const std::filesystem::path& soundsDir, LoadContext& ctx) {
    LoadContext::Scope scope(ctx, "clips");
    if (!list.is_array()) {
        ctx.Error("expected an array of clips");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        LoadContext::Scope item(ctx, "[" + std::to_string(i) + "]");
        const auto& entry = list[i];
        // Remembered so the check at the end of the pass can tell whether this entry added errors;
        // earlier entries' errors must not count against it.
        size_t errors = ctx.Errors().size();
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
            entry["name"].get<std::string>().empty()) {
            ctx.Error("a clip is an object with a \"name\"");
            continue;
        }
        std::string name = entry["name"].get<std::string>();
        if (clips.count(name)) {
            ctx.Error("the clip '" + name + "' is declared twice");
            continue;
        }
        Entry made;
        if (entry.contains("file")) {
            // Unknown keys don't end the pass: the file is still checked and decoded, so one load
            // reports the problems of both.
            for (auto it = entry.begin(); it != entry.end(); ++it)
                if (it.key() != "name" && it.key() != "file") {
                    LoadContext::Scope key(ctx, it.key());
                    ctx.Error("unknown key for a clip read from a file");
                }
            LoadContext::Scope key(ctx, "file");
            const auto& file = entry["file"];
            if (!file.is_string() || !IsPlainRelative(file.get<std::string>())) {
                ctx.Error("must name a file inside the sounds folder");
                continue;
            }
            WavDecodeResult decoded = WavDecoder::DecodeFile(soundsDir / file.get<std::string>());
            if (!decoded.ok()) {
                ctx.Error(file.get<std::string>() + ": " + decoded.error);
                continue;
            }
            made.clip = std::make_shared<const AudioClip>(name, std::move(decoded.samples));
        } else {
            if (entry.contains("parts"))
                for (auto it = entry.begin(); it != entry.end(); ++it)
                    if (it.key() != "name" && it.key() != "parts" && it.key() != "repeat") {
                        LoadContext::Scope key(ctx, it.key());
                        ctx.Error("unknown key");
                    }
            made.recipe = ClipSynthesizer::Parse(entry, ctx);
        }
        // Catches the errors that did not `continue` above, such as unknown keys or those the
        // recipe parser recorded on `ctx`. The name stays free, so a later entry may still declare
        // it.
        if (ctx.Errors().size() != errors) continue;
        clips[name] = std::move(made);
    }
}

void AudioClipLibrary::Add(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return;
    Entry& entry = clips[clip->name()];
    // Dropping the recipe leaves the new clip as the entry's only source. Callers still holding
    // the replaced clip keep it alive through their own pointer.
    entry.recipe.reset();
    entry.clip = std::move(clip);
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Find(std::string_view name) const {
    auto it = clips.find(name);
    if (it == clips.end()) return nullptr;
    const Entry& entry = it->second;
    // Fills the cache from a const method, which is why `clip` is mutable. Later look-ups return
    // the same object without rendering again.
    if (!entry.clip && entry.recipe)
        entry.clip = std::make_shared<const AudioClip>(it->first, ClipSynthesizer::Render(*entry.recipe));
    return entry.clip;
}

std::vector<std::string> AudioClipLibrary::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, clip] : clips) out.push_back(name);
    return out;
}

}  // namespace engine
