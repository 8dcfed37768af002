#pragma once
// Internal: tile-cache layer compression. Layers are mostly runs (flat ground,
// one area, regular connections), so a byte run-length code shrinks them
// several fold at almost no cost. Written here because no packaged library
// plugs into dtTileCacheCompressor. Format: pairs (run length 1..255, byte).
#include <DetourTileCacheBuilder.h>

namespace engine::navdetail {

class RunLengthCompressor : public dtTileCacheCompressor {
public:
    int maxCompressedSize(const int bufferSize) override;
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override;
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override;
};

}  // namespace engine::navdetail
