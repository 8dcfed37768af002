#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

float AnimationClip::TimeAt(float normalizedTime) const {
    if (!std::isfinite(normalizedTime)) return 0;
    if (loop) return (normalizedTime - std::floor(normalizedTime)) * length;
    return std::clamp(normalizedTime, 0.0f, 1.0f) * length;
}

void AnimationClip::Bracket(const std::vector<float>& times, float seconds, size_t& a, size_t& b, float& t) const {
    const size_t n = times.size();
    a = b = 0;
    t = 0;
    if (n <= 1) return;
    if (loop) seconds = seconds - std::floor(seconds / length) * length;
    if (seconds < times.front()) {
        if (!loop) return;
        // Between the last key and the first key of the next cycle.
        a = n - 1;
        float span = times.front() + length - times.back();
        t = span > 0 ? (seconds + length - times.back()) / span : 0;
        return;
    }
    if (seconds >= times.back()) {
        a = b = n - 1;
        if (!loop) return;
        b = 0;
        float span = times.front() + length - times.back();
        t = span > 0 ? (seconds - times.back()) / span : 0;
        return;
    }
    b = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), seconds) - times.begin());
    a = b - 1;
    float span = times[b] - times[a];
    t = span > 0 ? (seconds - times[a]) / span : 0;
}

Quaternion AnimationClip::SampleTrack(size_t track, float seconds) const {
    const ClipBoneTrack& k = tracks[track];
    if (k.rotations.empty()) return math::Identity();
    size_t a = 0, b = 0;
    float t = 0;
    Bracket(k.times, seconds, a, b, t);
    if (a == b || t <= 0) return k.rotations[a];
    return math::Slerp(k.rotations[a], k.rotations[b], t);  // along the shorter arc
}

float AnimationClip::SampleHeight(float seconds) const {
    if (heights.empty()) return 0;
    size_t a = 0, b = 0;
    float t = 0;
    Bracket(heightTimes, seconds, a, b, t);
    return heights[a] + (heights[b] - heights[a]) * t;
}

int AnimationClip::FindTrack(const std::string& bone) const {
    for (size_t i = 0; i < tracks.size(); ++i)
        if (tracks[i].bone == bone) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
