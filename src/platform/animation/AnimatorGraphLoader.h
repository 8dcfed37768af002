#pragma once
// Reads and validates an animator graph file, content/animators/<name>.json:
//
//   {"parameters": [{"name": "Forward", "type": "Float", "default": 0},
//                   {"name": "OnGround", "type": "Bool", "default": true},
//                   {"name": "React0", "type": "Trigger"}],
//    "layers": [{"name": "Base Layer", "weight": 1, "defaultState": "Grounded",
//                "states": [{"name": "Grounded", "length": 1, "loop": true, "speed": 1,
//                            "speedParameter": "...", "rootSpeed": 4, "rootSpeedParameter": "Forward",
//                            "turnRate": 180, "turnRateParameter": "Turn",
//                            "clip": "Idle"}],   // or "blend": {"parameter": "Forward",
//                                                //   "clips": [{"clip": "Walk", "threshold": 0.3}, ...]}
//                                                // "additive": true adds the clip over the default state
//                "mask": ["Spine"],              // bones this layer poses (with their children)
//                "transitions": [{"from": "Any State", "to": "React0", "duration": 0.1,
//                                 "canTransitionToSelf": true,
//                                 "conditions": [{"parameter": "React0", "mode": "If"}]},
//                                {"from": "React0", "to": "Grounded", "exitTime": 0.9, "duration": 0.2}]}]}
//
// Only "name" (parameters, layers, states), "type", "length" (above 0), "from"
// and "to" are required. A transition needs at least one condition or an exit
// time. Every error names the file and the place in it ("animators/P.json:
// layers[0].states[2].length: ..."); unknown keys are errors too, so a typo
// never silently drops a setting. A file with any error yields no graph.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/animation/AnimatorGraph.h"
#include "platform/engine/Result.h"

namespace engine {

class World;

struct AnimatorGraphLoadResult : Status {
    std::shared_ptr<const AnimatorGraph> graph;  // null when there were errors
};

class AnimatorGraphLoader {
public:
    // A graph name is a plain file name: no path separators, no "..".
    static bool IsGraphName(std::string_view name);
    // Reads <content>/animators/<name>.json.
    static AnimatorGraphLoadResult Load(World& world, const std::string& name);
    // Builds a graph from a parsed document; `file` names it in errors.
    static AnimatorGraphLoadResult Parse(World& world, const nlohmann::json& document, const std::string& name,
                                         const std::string& file);
};

}  // namespace engine
