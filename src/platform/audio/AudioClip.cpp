/*
 * Fixes a clip's length once at construction, from its sample count or a given duration, and reads
 * the samples at fractional times.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : clipName(std::move(name)), pcm(std::move(samples)),
      seconds(static_cast<float>(pcm.size()) / static_cast<float>(SampleRate)) {}

AudioClip::AudioClip(std::string name, float lengthSeconds)
    : clipName(std::move(name)), seconds(std::max(0.0f, lengthSeconds)) {}

float AudioClip::SampleAt(double at) const {
    // Written as a negation so that NaN is turned away too, before the cast to an index.
    if (pcm.empty() || !(at >= 0)) return 0;
    double index = at * SampleRate;
    auto i = static_cast<size_t>(index);
    if (i >= pcm.size()) return 0;
    float next = i + 1 < pcm.size() ? pcm[i + 1] : 0.0f;
    float f = static_cast<float>(index - std::floor(index));
    return pcm[i] + (next - pcm[i]) * f;
}

}  // namespace engine
