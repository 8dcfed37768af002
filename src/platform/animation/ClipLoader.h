#pragma once
// Reads and validates a clip file, content/animations/<name>.json:
//
//   {"length": 1.0, "loop": true, "distance": 1.5,
//    "bones": {"LeftThigh": [[0.0, [x, y, z, w]], [0.5, [x, y, z, w]]], ...},
//    "rootHeight": [[0.0, 0.0], [0.25, -0.03]],
//    "events": [{"name": "FootDown", "time": 0.0}]}
//
// Rotations are the bones' local rotations as quaternions [x, y, z, w]
// (normalised on load); keys are [seconds, value] pairs in ascending time
// within [0, length]. Only "length" (above 0) is required. Every error names
// the file and the place in it; unknown keys are errors; a file with any
// error yields no clip.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/animation/AnimationClip.h"
#include "platform/engine/Result.h"

namespace engine {

class World;

struct ClipLoadResult : Status {
    std::shared_ptr<const AnimationClip> clip;  // null when there were errors
};

class ClipLoader {
public:
    static ClipLoadResult Load(World& world, const std::string& name);
    static ClipLoadResult Parse(World& world, const nlohmann::json& document, const std::string& name,
                                const std::string& file);
};

}  // namespace engine
