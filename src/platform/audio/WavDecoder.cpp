/*
 * Turns the bytes of a WAVE file into mono float samples at the engine's rate. DecodeFile reads
 * the whole file into memory and hands it to Decode, which walks the chunks in file order, takes
 * the layout from the format chunk and returns at the first data chunk. Failures leave through
 * Fail as a result with a message and no samples; no exception is thrown here for bad content.
 */
#include "platform/audio/WavDecoder.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/audio/AudioClip.h"

namespace engine {
namespace {

// Bytes are combined low first, so the result doesn't depend on the host's byte order. The top
// byte is widened to unsigned before its shift, because 0x80 or more shifted by 24 would not fit a
// signed int.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

WavDecodeResult Fail(std::string message) {
    WavDecodeResult r;
    r.error = std::move(message);
    return r;
}

// Output i is read at input position i * ratio, blended between its two neighbours. With a ratio
// of 2, ten samples become five, taken at 0, 2, 4, 6 and 8. With 0.5, four become eight, and the
// last one, at 3.5, has no right neighbour and repeats the final sample.
std::vector<float> Resample(const std::vector<float>& in, uint32_t rate) {
    if (rate == static_cast<uint32_t>(AudioClip::SampleRate) || in.empty()) return in;
    double ratio = static_cast<double>(rate) / AudioClip::SampleRate;
    auto count = static_cast<size_t>(std::floor(static_cast<double>(in.size()) / ratio));
    std::vector<float> out(count);
    for (size_t i = 0; i < count; ++i) {
        double at = static_cast<double>(i) * ratio;
        auto j = static_cast<size_t>(at);
        float next = j + 1 < in.size() ? in[j + 1] : in[j];
        out[i] = in[j] + (next - in[j]) * static_cast<float>(at - static_cast<double>(j));
    }
    return out;
}

}  // namespace

WavDecodeResult WavDecoder::Decode(const std::vector<uint8_t>& bytes) {
    const size_t size = bytes.size();
    const uint8_t* b = bytes.data();
    if (size < 12 || std::string(b, b + 4) != "RIFF" || std::string(b + 8, b + 12) != "WAVE")
        return Fail("not a RIFF/WAVE file");
    bool haveFormat = false;
    uint16_t channels = 0, bits = 0, blockAlign = 0;
    uint32_t rate = 0;
    size_t at = 12;
    // A chunk header is 8 bytes; fewer bytes left over at the end are ignored.
    while (at + 8 <= size) {
        std::string id(b + at, b + at + 4);
        uint32_t length = U32(b + at + 4);
        size_t body = at + 8;
        // The loop condition guarantees body <= size, so this subtraction cannot wrap, whereas
        // body + length could where size_t is 32 bits.
        if (length > size - body) return Fail("the '" + id + "' chunk runs past the end of the file");
        if (id == "fmt ") {
            if (length < 16) return Fail("the format chunk is too short");
            uint16_t format = U16(b + body);
            channels = U16(b + body + 2);
            rate = U32(b + body + 4);
            blockAlign = U16(b + body + 12);
            bits = U16(b + body + 14);
            // WAVE_FORMAT_EXTENSIBLE carries the real format in its sub-format.
            if (format == 0xFFFE && length >= 26) format = U16(b + body + 24);
            if (format != 1) return Fail("only uncompressed PCM is supported (format tag " + std::to_string(format) + ")");
            if (bits != 16) return Fail("only 16-bit PCM is supported (this file is " + std::to_string(bits) + "-bit)");
            if (channels != 1 && channels != 2)
                return Fail("only mono or stereo is supported (" + std::to_string(channels) + " channels)");
            if (rate < 1000 || rate > 384000) return Fail("unusable sample rate " + std::to_string(rate));
            // Together with the channel check this makes blockAlign 2 or 4, so the data branch can
            // divide by it.
            if (blockAlign != channels * 2) return Fail("the block alignment does not match 16-bit samples");
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return Fail("the data chunk comes before the format chunk");
            if (length == 0) return Fail("the file has no samples");
            if (length % blockAlign != 0) return Fail("the data chunk ends inside a sample frame");
            size_t frames = length / blockAlign;
            std::vector<float> mono(frames);
            const uint8_t* p = b + body;
            for (size_t i = 0; i < frames; ++i) {
                float sum = 0;
                // The cast to int16_t restores the sign. Dividing by 32768 maps -32768 to exactly
                // -1 and 32767 to just under 1; a stereo frame of 16384 and 0 averages to 0.25.
                for (int c = 0; c < channels; ++c, p += 2) sum += static_cast<int16_t>(U16(p)) / 32768.0f;
                mono[i] = sum / channels;
            }
            WavDecodeResult r;
            r.samples = Resample(mono, rate);
            return r;
        }
        at = body + length + (length & 1u);  // chunks are padded to an even size
    }
    return Fail(haveFormat ? "the file has no data chunk" : "the file has no format chunk");
}

WavDecodeResult WavDecoder::DecodeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail("cannot open " + file.string());
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decode(bytes);
}

}  // namespace engine
