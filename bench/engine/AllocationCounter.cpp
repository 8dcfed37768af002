#include "AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
std::atomic<long> allocations{0};
std::atomic<long> tracesLeft{0};
thread_local bool tracing = false;

// Writes without allocating: backtrace_symbols_fd prints straight to the fd.
void TraceThisAllocation(std::size_t size) {
    if (tracing || tracesLeft.load(std::memory_order_relaxed) <= 0) return;
    if (tracesLeft.fetch_sub(1, std::memory_order_relaxed) <= 0) return;
    tracing = true;
    char line[64];
    const int n = std::snprintf(line, sizeof line, "-- allocation of %zu bytes\n", size);
    if (n > 0) (void)!::write(2, line, static_cast<std::size_t>(n));
    void* frames[24];
    backtrace_symbols_fd(frames, backtrace(frames, 24), 2);
    tracing = false;
}
}  // namespace

long AllocationCount() { return allocations.load(std::memory_order_relaxed); }

void TraceAllocationsFromNow() {
    if (const char* n = std::getenv("CITY_BENCH_ALLOC_TRACE")) tracesLeft.store(std::atol(n));
}

void TraceFrameEnd(bool countedApart) {
    if (tracesLeft.load(std::memory_order_relaxed) <= 0) return;
    const char* line = countedApart ? "-- frame end (apart)\n" : "-- frame end\n";
    (void)!::write(2, line, std::strlen(line));
}

// Counting replacement of the global allocator; free() pairs with malloc() here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    TraceThisAllocation(size);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
