#pragma once
// Decodes RIFF/WAVE files of 16-bit PCM, mono or stereo, at any sample rate
// into mono float samples at AudioClip::SampleRate (stereo is averaged, other
// rates are resampled linearly). Anything else (compressed formats, other bit
// depths, truncated or inconsistent chunks) is refused with a message saying
// what is wrong; nothing is guessed.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct WavDecodeResult {
    std::vector<float> samples;
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
};

class WavDecoder {
public:
    static WavDecodeResult Decode(const std::vector<uint8_t>& bytes);
    static WavDecodeResult DecodeFile(const std::filesystem::path& file);
};

}  // namespace engine
