#pragma once
// Writes 8-bit RGB or RGBA images as PNG files. The pixel data goes into
// stored (uncompressed) deflate blocks: every PNG reader accepts them and no
// compression library is needed; screenshots are the only use, so size does
// not matter.
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

class PngWriter {
public:
    // `pixels` holds `height` rows of `width` x `channels` bytes, top row
    // first; channels is 3 (RGB) or 4 (RGBA). Writes to a temporary file
    // beside `file` and renames it, so a failed write never leaves half a
    // file. Returns false with the reason in `error`.
    static bool Write(const std::filesystem::path& file, int width, int height, int channels, const uint8_t* pixels,
                      std::string& error);
};

}  // namespace engine
