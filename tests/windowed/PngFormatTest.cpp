// Writes images with the game's PNG writer and reads them back with zlib:
// pixels survive exactly, including images larger than one stored block, and
// a write to an impossible place fails without leaving a file.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "PngReader.h"
#include "platform/graphics/PngWriter.h"

namespace {

int failures = 0;

void Expect(bool condition, const std::string& what) {
    if (!condition) {
        std::fprintf(stderr, "FAILED: %s\n", what.c_str());
        ++failures;
    }
}

void RoundTrip(int width, int height, int channels) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * channels);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>((i * 7919u) >> 3);
    auto file = std::filesystem::temp_directory_path() /
                ("png-format-" + std::to_string(width) + "x" + std::to_string(height) + ".png");
    std::string error;
    std::string name = std::to_string(width) + " x " + std::to_string(height) + " x " + std::to_string(channels);
    Expect(engine::PngWriter::Write(file, width, height, channels, pixels.data(), error), name + " writes: " + error);
    PngImage image;
    Expect(ReadPng(file.string(), image, error), name + " reads back: " + error);
    Expect(image.width == width && image.height == height && image.channels == channels, name + " keeps its shape");
    Expect(image.pixels == pixels, name + " keeps its pixels");
    std::filesystem::remove(file);
}

}  // namespace

int main() {
    RoundTrip(1, 1, 3);
    RoundTrip(3, 2, 4);
    RoundTrip(400, 300, 3);  // more than one 64 KiB stored block

    std::string error;
    uint8_t pixel[3] = {1, 2, 3};
    auto missing = std::filesystem::temp_directory_path() / "no-such-dir-for-png" / "shot.png";
    Expect(!engine::PngWriter::Write(missing, 1, 1, 3, pixel, error), "a missing folder fails");
    Expect(error.find("no-such-dir-for-png") != std::string::npos, "the error names the path: " + error);
    Expect(!std::filesystem::exists(missing.string() + ".part"), "no partial file is left");
    Expect(!engine::PngWriter::Write(missing, 0, 1, 3, pixel, error), "an empty image fails");
    if (failures == 0) std::printf("PNG format: all checks passed\n");
    return failures == 0 ? 0 : 1;
}
