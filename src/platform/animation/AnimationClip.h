#pragma once
// A keyframed clip: per-bone local rotations at times, the hips' height
// offset over time, a loop flag and named events. Read from
// content/animations/<name>.json by ClipLoader and shared read-only.
//
// Sampling takes seconds into the clip. A looping clip wraps: after its last
// key it turns toward its first key, reached again at `length`. A clip that
// does not loop holds its first and last keys outside them. Rotations are
// interpolated by slerp along the shorter arc; heights linearly.
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

struct ClipBoneTrack {
    std::string bone;
    std::vector<float> times;  // ascending, within [0, length]
    std::vector<Quaternion> rotations;
};

struct ClipEvent {
    std::string name;
    float time = 0;
};

class AnimationClip {
public:
    std::string name;
    float length = 1;
    bool loop = false;
    // Metres the figure travels in one cycle of a locomotion clip (0 in place):
    // a blend plays its clips at the rate that keeps the feet on the ground.
    float distance = 0;
    std::vector<ClipBoneTrack> tracks;
    std::vector<float> heightTimes;
    std::vector<float> heights;
    std::vector<ClipEvent> events;

    // Seconds into the clip for a normalised time: wrapped when looping, clamped otherwise.
    float TimeAt(float normalizedTime) const;
    Quaternion SampleTrack(size_t track, float seconds) const;
    float SampleHeight(float seconds) const;
    // -1 when no track names the bone.
    int FindTrack(const std::string& bone) const;

private:
    // The pair of keys around `seconds` and the fraction between them.
    void Bracket(const std::vector<float>& times, float seconds, size_t& a, size_t& b, float& t) const;
};

}  // namespace engine
