#pragma once
// A snapshot of one layer's state, as Animator::GetCurrentAnimatorStateInfo
// returns it. normalizedTime counts whole plays: it keeps growing past 1,
// for looping and non-looping states alike (a move that is over reads above 1).
#include <string>
#include <string_view>

namespace engine {

struct AnimatorStateInfo {
    std::string name;       // empty when the layer has no state (or no graph)
    std::string layerName;
    float normalizedTime = 0;
    float length = 0;       // seconds at speed 1, as authored
    bool loop = false;
    float speed = 1;        // the state's speed, times its speed parameter

    // True for the state's own name or its "Layer.State" full path.
    bool IsName(std::string_view stateName) const {
        if (name.empty()) return false;
        if (stateName == name) return true;
        return stateName.size() == layerName.size() + 1 + name.size() && stateName.starts_with(layerName) &&
               stateName[layerName.size()] == '.' && stateName.ends_with(name);
    }
};

}  // namespace engine
