/*
 * Keeps a tree of volume groups and works out the linear gain of each from its own level and those
 * of its ancestors. Groups sit in one vector and are referred to by index; exposed parameters are
 * names that map to such an index, through which volumes are set, read and reset. The public
 * methods that touch this state lock the mutex, so they can be called from different threads.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Log.h"

namespace engine {

int AudioMixer::AddGroup(std::string group, int parent, float volumeDecibels) {
    std::lock_guard lock(mutex);
    // A parent must already exist, so its index is lower than the child's; GroupGain relies on
    // this to finish. An index not yet in use makes the group a root.
    if (parent >= static_cast<int>(groups.size())) parent = -1;
    groups.push_back(Group{std::move(group), parent, volumeDecibels, volumeDecibels});
    return static_cast<int>(groups.size()) - 1;
}

bool AudioMixer::ExposeVolume(std::string parameter, int group) {
    std::lock_guard lock(mutex);
    if (parameter.empty() || group < 0 || group >= static_cast<int>(groups.size())) return false;
    for (const auto& e : exposed)
        if (e.name == parameter) return false;
    exposed.push_back(Exposed{std::move(parameter), group});
    return true;
}

int AudioMixer::FindGroup(std::string_view group) const {
    std::lock_guard lock(mutex);
    for (size_t i = 0; i < groups.size(); ++i)
        if (groups[i].name == group) return static_cast<int>(i);
    return -1;
}

int AudioMixer::groupCount() const {
    std::lock_guard lock(mutex);
    return static_cast<int>(groups.size());
}

std::string AudioMixer::GroupName(int group) const {
    std::lock_guard lock(mutex);
    return group >= 0 && group < static_cast<int>(groups.size()) ? groups[static_cast<size_t>(group)].name : "";
}

// Takes no lock: callers must hold the mutex, and use the pointer only while they do, since adding
// to `exposed` can move its elements.
const AudioMixer::Exposed* AudioMixer::FindExposed(std::string_view parameter) const {
    for (const auto& e : exposed)
        if (e.name == parameter) return &e;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    std::lock_guard lock(mutex);
    const Exposed* e = FindExposed(parameter);
    // Infinities are let through, because the conversion to gain handles both; only NaN is
    // refused, leaving the old volume in place.
    if (!e || std::isnan(decibels)) {
        Log::Warning("Audio mixer '" + mixerName + "': " +
                     (e ? "NaN is not a volume for '" + std::string(parameter) + "'"
                        : "no exposed parameter '" + std::string(parameter) + "'"));
        return false;
    }
    groups[static_cast<size_t>(e->group)].volume = decibels;
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    std::lock_guard lock(mutex);
    const Exposed* e = FindExposed(parameter);
    if (!e) return false;
    decibels = groups[static_cast<size_t>(e->group)].volume;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
    std::lock_guard lock(mutex);
    const Exposed* e = FindExposed(parameter);
    if (!e) return false;
    Group& g = groups[static_cast<size_t>(e->group)];
    g.volume = g.initialVolume;
    return true;
}

// Decibels add up along the chain, so linear gains multiply: a group at -20 under a parent at -20
// gives 0.1 * 0.1 = 0.01. One silent ancestor makes the result 0, and an index outside the list
// gives 1.
float AudioMixer::GroupGain(int group) const {
    std::lock_guard lock(mutex);
    float gain = 1;
    // Parents always come before their children, so this walk ends.
    for (int g = group; g >= 0 && g < static_cast<int>(groups.size()); g = groups[static_cast<size_t>(g)].parent)
        gain *= DecibelsToLinear(groups[static_cast<size_t>(g)].volume);
    return gain;
}

float AudioMixer::DecibelsToLinear(float decibels) {
    // The negated test sends NaN to silence as well as levels at or below the threshold.
    if (!(decibels > SilenceDecibels)) return 0;
    return std::pow(10.0f, std::min(decibels, MaxDecibels) / 20.0f);
}

float AudioMixer::LinearToDecibels(float linear) {
    // Zero, negative and NaN input give minus infinity, which DecibelsToLinear turns back into 0.
    if (!(linear > 0)) return -std::numeric_limits<float>::infinity();
    return 20.0f * std::log10(linear);
}

}  // namespace engine
