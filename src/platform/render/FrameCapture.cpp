/*
 * Copies the back buffer into memory, turns it upright and hands it to the PNG writer as tightly
 * packed RGB.
 */
#include "platform/render/FrameCapture.h"

#include <cstring>
#include <vector>

#include "platform/graphics/PngWriter.h"
#include "platform/render/GlApi.h"

namespace render {

bool FrameCapture::WritePng(const std::filesystem::path& file, int width, int height, std::string& error) {
    if (width < 1 || height < 1) {
        error = "the window has no pixels to capture";
        return false;
    }
    const size_t row = static_cast<size_t>(width) * 3;
    std::vector<uint8_t> pixels(row * height);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    gl.ReadBuffer(GL_BACK);
    // GL pads rows to 4 bytes by default: a width of 5 needs 15 bytes but would take 16,
    // overrunning the buffer.
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows run bottom-up, PNG's top-down.
    std::vector<uint8_t> flipped(pixels.size());
    // With height 3, output row 0 comes from GL row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(flipped.data() + y * row, pixels.data() + (height - 1 - y) * row, row);
    return engine::PngWriter::Write(file, width, height, 3, flipped.data(), error);
}

}  // namespace render
