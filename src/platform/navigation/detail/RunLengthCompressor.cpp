/*
 * Encodes bytes as count and value pairs and expands them again, with no state kept between calls;
 * the output size is set only on success, so check the status first.
 */
#include "platform/navigation/detail/RunLengthCompressor.h"

namespace engine::navdetail {

// Worst case is no equal neighbours: 3 bytes 1 2 3 become 6.
int RunLengthCompressor::maxCompressedSize(const int bufferSize) { return bufferSize * 2; }

dtStatus RunLengthCompressor::compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                                       const int maxSize, int* compressedSize) {
    int out = 0;
    for (int i = 0; i < bufferSize;) {
        unsigned char value = buffer[i];
        // The count must fit one byte, so 300 equal bytes become (255, v), (45, v).
        int run = 1;
        while (i + run < bufferSize && run < 255 && buffer[i + run] == value) ++run;
        if (out + 2 > maxSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        compressed[out++] = static_cast<unsigned char>(run);
        compressed[out++] = value;
        i += run;
    }
    *compressedSize = out;
    return DT_SUCCESS;
}

dtStatus RunLengthCompressor::decompress(const unsigned char* compressed, const int compressedSize,
                                         unsigned char* buffer, const int maxBufferSize, int* bufferSize) {
    int out = 0;
    // An even size keeps the read of compressed[i + 1] in bounds.
    if (compressedSize % 2 != 0) return DT_FAILURE | DT_INVALID_PARAM;
    for (int i = 0; i < compressedSize; i += 2) {
        int run = compressed[i];
        // compress never emits a zero count, so one means corrupt input.
        if (run == 0 || out + run > maxBufferSize) return DT_FAILURE | DT_INVALID_PARAM;
        for (int k = 0; k < run; ++k) buffer[out++] = compressed[i + 1];
    }
    *bufferSize = out;
    return DT_SUCCESS;
}

}  // namespace engine::navdetail
