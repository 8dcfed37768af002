/*
 * Checks a PNG file and unpacks it into plain rows of pixels. The chunks are walked in file order,
 * each one's CRC is verified, the header fills in the image's shape and the compressed data is
 * gathered into one buffer. After the end chunk that buffer is inflated in one go, and the row
 * filters are undone from the top down, since a row may build on the one above. A failed check
 * stops the read with a reason in the error string, and the image may then be partly filled.
 */
#include "PngReader.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include <zlib.h>

namespace {

// Big-endian, as PNG stores its numbers: bytes 0, 0, 1, 0 give 256. Widening before the shift
// keeps a high first byte out of the sign bit of an int.
uint32_t U32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// Picks the neighbour closest to a + b - c, with ties going to a, then b. For 10, 20, 12 the
// estimate is 18, the distances are 8, 2 and 6, and the result is 20.
int Paeth(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

}  // namespace

bool ReadPng(const std::string& file, PngImage& image, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file;
        return false;
    }
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (data.size() < 8 || std::memcmp(data.data(), signature, 8) != 0) {
        error = file + " is not a PNG file";
        return false;
    }
    std::vector<uint8_t> compressed;
    bool sawEnd = false;
    // 12 bytes is the smallest chunk: length, type and CRC around an empty body.
    for (size_t at = 8; at + 12 <= data.size();) {
        uint32_t length = U32(&data[at]);
        if (at + 12 + length > data.size()) {
            error = "truncated chunk";
            return false;
        }
        const uint8_t* type = &data[at + 4];
        const uint8_t* body = &data[at + 8];
        // The CRC covers the 4 type bytes and the body, but not the length field.
        uint32_t crc = static_cast<uint32_t>(crc32(0, type, length + 4));
        if (crc != U32(body + length)) {
            error = "bad CRC in chunk " + std::string(reinterpret_cast<const char*>(type), 4);
            return false;
        }
        if (std::memcmp(type, "IHDR", 4) == 0) {
            image.width = static_cast<int>(U32(body));
            image.height = static_cast<int>(U32(body + 4));
            if (body[8] != 8 || (body[9] != 2 && body[9] != 6) || body[12] != 0) {
                error = "only 8-bit RGB/RGBA non-interlaced images are read";
                return false;
            }
            image.channels = body[9] == 6 ? 4 : 3;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // One zlib stream may be split over several IDAT chunks, so they are joined before
            // inflating.
            compressed.insert(compressed.end(), body, body + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            sawEnd = true;
            break;
        }
        at += 12 + length;
    }
    // A fresh PngImage has zero size, so a file without IHDR ends here. Sizes too large for an int
    // turn negative and end here too.
    if (!sawEnd || image.width <= 0 || image.height <= 0) {
        error = "missing IHDR or IEND";
        return false;
    }
    const size_t stride = static_cast<size_t>(image.width) * image.channels;
    // Each row starts with a filter byte: 3 x 2 RGBA has a stride of 12 and needs 26 bytes.
    std::vector<uint8_t> raw((stride + 1) * image.height);
    uLongf rawSize = static_cast<uLongf>(raw.size());
    // rawSize goes in as the capacity and comes back as the bytes written, so a stream that is too
    // short also fails.
    if (uncompress(raw.data(), &rawSize, compressed.data(), static_cast<uLong>(compressed.size())) != Z_OK ||
        rawSize != raw.size()) {
        error = "image data does not inflate to the image's size";
        return false;
    }
    image.pixels.assign(stride * image.height, 0);
    for (int y = 0; y < image.height; ++y) {
        uint8_t filter = raw[y * (stride + 1)];
        const uint8_t* src = &raw[y * (stride + 1) + 1];
        uint8_t* row = &image.pixels[y * stride];
        const uint8_t* up = y > 0 ? &image.pixels[(y - 1) * stride] : nullptr;
        for (size_t x = 0; x < stride; ++x) {
            // a is the same channel one pixel to the left, b the one above, c above and to the
            // left. Neighbours outside the image count as 0.
            int a = x >= static_cast<size_t>(image.channels) ? row[x - image.channels] : 0;
            int b = up ? up[x] : 0;
            int c = up && x >= static_cast<size_t>(image.channels) ? up[x - image.channels] : 0;
            int predictor = filter == 0 ? 0 : filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2 : Paeth(a, b, c);
            if (filter > 4) {
                error = "unknown row filter";
                return false;
            }
            // The cast wraps modulo 256, as the filters require: 200 + 100 becomes 44.
            row[x] = static_cast<uint8_t>(src[x] + predictor);
        }
    }
    return true;
}
