#include "platform/graphics/PngWriter.h"

#include <array>
#include <string_view>
#include <vector>

#include "platform/engine/FileReplace.h"

namespace engine {

namespace {

// Inverting on entry and exit lets an earlier result be passed as `crc` to continue over more
// data.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    out.insert(out.end(), {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    PutU32(out, static_cast<uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, so the start is taken after
    // the length is written.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutU32(out, Crc32(out.data() + start, out.size() - start));
}

}  // namespace

bool PngWriter::Write(const std::filesystem::path& file, int width, int height, int channels, const uint8_t* pixels,
                      std::string& error) {
    if (width < 1 || height < 1 || (channels != 3 && channels != 4) || !pixels) {
        error = "cannot write a " + std::to_string(width) + " x " + std::to_string(height) + " image with " +
                std::to_string(channels) + " channels";
        return false;
    }
    const size_t rowBytes = static_cast<size_t>(width) * channels;
    // Each row is prefixed by filter type 0 (none).
    std::vector<uint8_t> raw;
    raw.reserve((rowBytes + 1) * height);
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), pixels + y * rowBytes, pixels + (y + 1) * rowBytes);
    }

    std::vector<uint8_t> z = {0x78, 0x01};
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    size_t offset = 0;
    do {
        size_t block = std::min<size_t>(65535, raw.size() - offset);
        bool last = offset + block == raw.size();
        z.push_back(last ? 1 : 0);
        z.insert(z.end(), {uint8_t(block), uint8_t(block >> 8), uint8_t(~block), uint8_t(~block >> 8)});
        z.insert(z.end(), raw.begin() + offset, raw.begin() + offset + block);
        offset += block;
    } while (offset < raw.size());
    PutU32(z, (b << 16) | a);

    std::vector<uint8_t> header;
    PutU32(header, static_cast<uint32_t>(width));
    PutU32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, uint8_t(channels == 4 ? 6 : 2), 0, 0, 0});

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", z);
    PutChunk(png, "IEND", {});

    // A screenshot or a test's image is never seen half written.
    return ReplaceFileContents(file, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), false,
                               error);
}

}  // namespace engine
