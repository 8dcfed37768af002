// Checks a windowed screenshot: the expected size, in both the top and the
// bottom half several clearly distinct colours (so a blank, single-colour or
// half-drawn frame fails), and optionally colours that only the HUD uses, so
// a frame without the HUD fails too.
//   check_screenshot FILE WIDTH HEIGHT [MIN_COLOURS [EXPECTATION]...]
// top:R,G,B or bottom:R,G,B: R, G, B in 0..255; at least 200 pixels of that
// half must match within 8. green-top:P or green-bottom:P: at least P percent
// of that half is grass or leaves (green well above red and blue), whatever
// the light (a lawn or meadow in view).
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

int Matching(const PngImage& image, int rowBegin, int rowEnd, const int rgb[3]) {
    int count = 0;
    for (int y = rowBegin; y < rowEnd; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * image.channels];
            if (std::abs(p[0] - rgb[0]) <= 8 && std::abs(p[1] - rgb[1]) <= 8 && std::abs(p[2] - rgb[2]) <= 8) ++count;
        }
    return count;
}

// Pixels whose green stands well above their red and blue.
int Greenish(const PngImage& image, int rowBegin, int rowEnd) {
    int count = 0;
    for (int y = rowBegin; y < rowEnd; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * image.channels];
            if (p[1] > p[0] + 15 && p[1] > p[2] + 15) ++count;
        }
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s FILE WIDTH HEIGHT [MIN_COLOURS [top|bottom:R,G,B]...]\n", argv[0]);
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
    int result = 0;
    for (int i = 5; i < argc; ++i) {
        std::string expect = argv[i];
        if (expect.rfind("green-", 0) == 0) {
            const bool inTop = expect.rfind("green-top:", 0) == 0;
            const bool inBottom = expect.rfind("green-bottom:", 0) == 0;
            int percent = -1;
            if ((!inTop && !inBottom) || std::sscanf(expect.c_str() + (inTop ? 10 : 13), "%d", &percent) != 1 ||
                percent < 0 || percent > 100) {
                std::fprintf(stderr, "bad green expectation '%s' (green-top:P or green-bottom:P)\n", argv[i]);
                return 2;
            }
            const int rows = image.height / 2;
            const int found = inTop ? Greenish(image, 0, rows) : Greenish(image, rows, image.height);
            const double share = 100.0 * found / (static_cast<double>(rows) * image.width);
            std::printf("%s: %.1f %% green\n", argv[i], share);
            if (share < percent) {
                std::fprintf(stderr, "expected at least %d %% green in the %s half\n", percent, inTop ? "top" : "bottom");
                result = 1;
            }
            continue;
        }
        int rgb[3];
        bool topHalf = expect.rfind("top:", 0) == 0;
        bool bottomHalf = expect.rfind("bottom:", 0) == 0;
        if ((!topHalf && !bottomHalf) ||
            std::sscanf(expect.c_str() + (topHalf ? 4 : 7), "%d,%d,%d", &rgb[0], &rgb[1], &rgb[2]) != 3) {
            std::fprintf(stderr, "bad colour expectation '%s' (top:R,G,B or bottom:R,G,B)\n", argv[i]);
            return 2;
        }
        int found = topHalf ? Matching(image, 0, image.height / 2, rgb) : Matching(image, image.height / 2, image.height, rgb);
        std::printf("%s: %d pixels\n", argv[i], found);
        if (found < 200) {
            std::fprintf(stderr, "expected the colour %s (drawn only by the HUD) in the %s half\n", argv[i] + (topHalf ? 4 : 7),
                         topHalf ? "top" : "bottom");
            result = 1;
        }
    }
    return result;
}
