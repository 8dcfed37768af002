#pragma once
// A mixer: a tree of groups, each with a volume in decibels, and named
// exposed parameters that stand for a group's volume, so settings code can
// write "MusicVol" without knowing the tree. A source routed to a group is
// scaled by the linear gain of that group and of every ancestor.
//
// dB to linear is 10^(dB / 20); -80 dB and below (and minus infinity, what
// 20 log10(0) gives) are silence; above +20 dB is held at +20 dB. The value
// written is kept as written, so GetFloat returns it unchanged. Groups and
// parameters are set up on the main thread; SetFloat, GetFloat and GroupGain
// are safe from any thread (the device thread reads gains while mixing).
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer {
public:
    static constexpr float SilenceDecibels = -80.0f;
    static constexpr float MaxDecibels = 20.0f;

    explicit AudioMixer(std::string name) : mixerName(std::move(name)) {}

    const std::string& name() const { return mixerName; }
    // Adds a group under `parent` (-1 for a root) and returns its index.
    int AddGroup(std::string group, int parent = -1, float volumeDecibels = 0);
    // Exposes `group`'s volume as `parameter`; false when either is unusable.
    bool ExposeVolume(std::string parameter, int group);
    int FindGroup(std::string_view group) const;
    int groupCount() const;
    std::string GroupName(int group) const;

    // False (and logged) for an unknown parameter or a NaN value.
    bool SetFloat(std::string_view parameter, float decibels);
    bool GetFloat(std::string_view parameter, float& decibels) const;
    // Back to the volume the group was created with.
    bool ClearFloat(std::string_view parameter);
    // Linear gain of the group and its ancestors; 1 for an unknown group.
    float GroupGain(int group) const;

    static float DecibelsToLinear(float decibels);
    static float LinearToDecibels(float linear);

private:
    struct Group {
        std::string name;
        int parent;
        float volume;
        float initialVolume;
    };
    struct Exposed {
        std::string name;
        int group;
    };
    const Exposed* FindExposed(std::string_view parameter) const;

    std::string mixerName;
    mutable std::mutex mutex;
    std::vector<Group> groups;
    std::vector<Exposed> exposed;
};

}  // namespace engine
