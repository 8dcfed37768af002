#pragma once
// Internal: the tile cache rebuilds a tile from many short-lived buffers that
// all die together at reset(). A bump allocator over one block serves them
// without malloc traffic; requests that do not fit fall back to the heap and
// the block grows to the high-water mark at the next reset.
#include <cstddef>
#include <vector>

#include <DetourTileCacheBuilder.h>

namespace engine::navdetail {

class ScratchAllocator : public dtTileCacheAlloc {
public:
    explicit ScratchAllocator(size_t initialCapacity = 64 * 1024);
    ~ScratchAllocator() override;
    ScratchAllocator(const ScratchAllocator&) = delete;
    ScratchAllocator& operator=(const ScratchAllocator&) = delete;

    void reset() override;
    void* alloc(const size_t size) override;
    void free(void* ptr) override;

private:
    std::vector<unsigned char> block;
    size_t used = 0;
    size_t highWater = 0;
    std::vector<void*> overflow;
};

}  // namespace engine::navdetail
