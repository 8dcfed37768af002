#pragma once
// Reads the finished frame back from the window's back buffer (before the
// swap) and writes it as a PNG.
#include <filesystem>
#include <string>

namespace render {

class FrameCapture {
public:
    // `width` x `height` is the window's drawable size. False with the reason.
    static bool WritePng(const std::filesystem::path& file, int width, int height, std::string& error);
};

}  // namespace render
