#pragma once
// A sound clip: a name, a length in seconds and, when it has them, its PCM
// samples (mono float in [-1, 1] at AudioClip::SampleRate, whatever the source
// file's rate was). Clips are immutable once built and shared by every voice
// that plays them, including the device's mixing thread.
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int SampleRate = 44100;

    AudioClip(std::string name, std::vector<float> samples);
    // A clip known only by its length (it plays silence for that long).
    AudioClip(std::string name, float lengthSeconds);

    const std::string& name() const { return clipName; }
    float length() const { return seconds; }
    const std::vector<float>& samples() const { return pcm; }
    // Linear interpolation at `seconds`; 0 outside the clip or without samples.
    float SampleAt(double seconds) const;

private:
    std::string clipName;
    std::vector<float> pcm;
    float seconds = 0;
};

}  // namespace engine
