// Checks a windowed screenshot: the expected size, and in both the top and
// the bottom half several clearly distinct colours, so a blank, single-colour
// or half-drawn frame fails.
//   check_screenshot FILE WIDTH HEIGHT [MIN_COLOURS]
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "PngReader.h"

namespace {

// Colours quantised to 3 bits per channel, so noise and dithering do not
// count as distinct colours.
int DistinctColours(const PngImage& image, int rowBegin, int rowEnd) {
    std::set<int> colours;
    std::set<int> counted;
    std::vector<int> counts(512, 0);
    const int pixels = (rowEnd - rowBegin) * image.width;
    for (int y = rowBegin; y < rowEnd; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * image.channels];
            ++counts[(p[0] >> 5) << 6 | (p[1] >> 5) << 3 | (p[2] >> 5)];
        }
    // A colour counts when it covers at least 0.1 % of the half.
    int distinct = 0;
    for (int c : counts)
        if (c * 1000 >= pixels) ++distinct;
    return distinct;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s FILE WIDTH HEIGHT [MIN_COLOURS]\n", argv[0]);
        return 2;
    }
    PngImage image;
    std::string error;
    if (!ReadPng(argv[1], image, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
    const int minColours = argc > 4 ? std::atoi(argv[4]) : 4;
    if (image.width != width || image.height != height) {
        std::fprintf(stderr, "%s is %d x %d, expected %d x %d\n", argv[1], image.width, image.height, width, height);
        return 1;
    }
    const int top = DistinctColours(image, 0, image.height / 2);
    const int bottom = DistinctColours(image, image.height / 2, image.height);
    std::printf("%s: %d x %d, %d colours in the top half, %d in the bottom half\n", argv[1], image.width, image.height,
                top, bottom);
    if (top < minColours || bottom < minColours) {
        std::fprintf(stderr, "expected at least %d distinct colours in each half\n", minColours);
        return 1;
    }
    return 0;
}
