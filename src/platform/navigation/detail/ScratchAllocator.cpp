/*
 * Serves requests from one block by moving an offset, with malloc for those that do not fit;
 * reset() ends the life of them all at once.
 */
#include "platform/navigation/detail/ScratchAllocator.h"

#include <cstdlib>

namespace engine::navdetail {

ScratchAllocator::ScratchAllocator(size_t initialCapacity) : block(initialCapacity) {}

ScratchAllocator::~ScratchAllocator() {
    for (void* p : overflow) std::free(p);
}

void ScratchAllocator::reset() {
    for (void* p : overflow) std::free(p);
    overflow.clear();
    if (highWater > block.size()) block.resize(highWater + highWater / 2);
    used = 0;
    highWater = 0;
}

void* ScratchAllocator::alloc(const size_t size) {
    size_t aligned = (size + 15) & ~size_t(15);
    // Heap requests count too, so 100 KB requested against a 64 KB block makes the next reset()
    // grow it to 150 KB.
    highWater += aligned;
    if (used + aligned <= block.size()) {
        void* p = block.data() + used;
        used += aligned;
        return p;
    }
    void* p = std::malloc(aligned);
    if (p) overflow.push_back(p);
    return p;
}

void ScratchAllocator::free(void* /*ptr*/) {
    // Everything is released together at reset().
}

}  // namespace engine::navdetail
