#include "platform/animation/ClipLoader.h"

#include <cmath>

#include "platform/animation/AnimatorGraphLoader.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/World.h"

namespace engine {
namespace {

using Json = nlohmann::json;
using Scope = LoadContext::Scope;

bool Finite(const Json& j) { return j.is_number() && std::isfinite(j.get<float>()); }

// A [seconds, value] key; `value` reads the second element. False (logged) when malformed.
template <class ReadValue>
bool ReadKeys(const Json& keys, float length, std::vector<float>& times, LoadContext& ctx, ReadValue value) {
    if (!keys.is_array() || keys.empty()) {
        ctx.Error("expected a non-empty array of [seconds, value] keys");
        return false;
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        Scope item(ctx, "[" + std::to_string(i) + "]");
        const Json& key = keys[i];
        if (!key.is_array() || key.size() != 2 || !Finite(key[0])) {
            ctx.Error("a key is [seconds, value]");
            return false;
        }
        float t = key[0].get<float>();
        if (t < 0 || t > length + 1e-5f) {
            ctx.Error("time " + std::to_string(t) + " is outside the clip's 0 to " + std::to_string(length) + " s");
            return false;
        }
        if (!times.empty() && t <= times.back()) {
            ctx.Error("times must increase");
            return false;
        }
        if (!value(key[1])) return false;
        times.push_back(t);
    }
    return true;
}

}  // namespace

ClipLoadResult ClipLoader::Load(World& world, const std::string& name) {
    ClipLoadResult result;
    if (!AnimatorGraphLoader::IsGraphName(name)) {
        result.errors.push_back("'" + name + "' is not a clip name (a file name without folders)");
        return result;
    }
    std::string file = "animations/" + name + ".json";
    Result<Json> read = SceneLoader::ReadJsonFile(world.ContentDir() / file);
    if (!read.ok()) {
        result.errors = std::move(read.errors);
        return result;
    }
    return Parse(world, read.value, name, file);
}

ClipLoadResult ClipLoader::Parse(World& world, const Json& document, const std::string& name,
                                 const std::string& file) {
    LoadContext ctx(world, file);
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    if (!document.is_object()) {
        ctx.Error("a clip is an object with \"length\" and \"bones\"");
    } else {
        for (auto it = document.begin(); it != document.end(); ++it) {
            static const char* known[] = {"length", "loop", "distance", "bones", "rootHeight", "events"};
            bool ok = false;
            for (const char* k : known) ok = ok || it.key() == k;
            if (!ok) {
                Scope scope(ctx, it.key());
                ctx.Error("unknown key");
            }
        }
        auto length = document.find("length");
        if (length == document.end() || !Finite(*length) || length->get<float>() <= 0) {
            Scope scope(ctx, "length");
            ctx.Error("a length in seconds above 0 is required");
        } else {
            clip->length = length->get<float>();
        }
        if (auto it = document.find("loop"); it != document.end()) {
            Scope scope(ctx, "loop");
            if (it->is_boolean()) clip->loop = it->get<bool>();
            else ctx.Error("expected true or false");
        }
        if (auto it = document.find("distance"); it != document.end()) {
            Scope scope(ctx, "distance");
            if (Finite(*it) && it->get<float>() >= 0) clip->distance = it->get<float>();
            else ctx.Error("expected metres of at least 0");
        }
        if (auto bones = document.find("bones"); bones != document.end()) {
            Scope scope(ctx, "bones");
            if (!bones->is_object()) ctx.Error("expected an object of bone name to keys");
            else
                for (auto it = bones->begin(); it != bones->end(); ++it) {
                    Scope bone(ctx, it.key());
                    ClipBoneTrack track;
                    track.bone = it.key();
                    bool ok = ReadKeys(*it, clip->length, track.times, ctx, [&](const Json& q) {
                        if (!q.is_array() || q.size() != 4 || !Finite(q[0]) || !Finite(q[1]) || !Finite(q[2]) ||
                            !Finite(q[3])) {
                            ctx.Error("a rotation is [x, y, z, w]");
                            return false;
                        }
                        Quaternion r(q[3].get<float>(), q[0].get<float>(), q[1].get<float>(), q[2].get<float>());
                        if (glm::length(r) < 1e-4f) {
                            ctx.Error("a rotation of length 0");
                            return false;
                        }
                        track.rotations.push_back(glm::normalize(r));
                        return true;
                    });
                    if (ok) clip->tracks.push_back(std::move(track));
                }
        }
        if (auto it = document.find("rootHeight"); it != document.end()) {
            Scope scope(ctx, "rootHeight");
            ReadKeys(*it, clip->length, clip->heightTimes, ctx, [&](const Json& v) {
                if (!Finite(v)) {
                    ctx.Error("a height is a number of metres");
                    return false;
                }
                clip->heights.push_back(v.get<float>());
                return true;
            });
        }
        if (auto it = document.find("events"); it != document.end()) {
            Scope scope(ctx, "events");
            if (!it->is_array()) ctx.Error("expected an array");
            else
                for (size_t i = 0; i < it->size(); ++i) {
                    Scope item(ctx, "[" + std::to_string(i) + "]");
                    const Json& e = (*it)[i];
                    if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("time") ||
                        !Finite(e["time"]) || e["time"].get<float>() < 0 || e["time"].get<float>() > clip->length) {
                        ctx.Error("an event is {\"name\": text, \"time\": seconds within the clip}");
                        continue;
                    }
                    clip->events.push_back({e["name"].get<std::string>(), e["time"].get<float>()});
                }
        }
    }
    ClipLoadResult result;
    result.errors = ctx.Errors();
    if (result.ok()) result.clip = std::move(clip);
    return result;
}

}  // namespace engine
