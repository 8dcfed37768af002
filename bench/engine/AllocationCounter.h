#pragma once
// Heap allocations made by this benchmark program so far (operator new
// is replaced in AllocationCounter.cpp).
long AllocationCount();

// From now on, with CITY_BENCH_ALLOC_TRACE=N set, the next N allocations
// print their call stack to stderr (binary(+offset) frames, for addr2line):
// how a benchmark finds what still allocates in its steady state.
void TraceAllocationsFromNow();
// While tracing, ends the traced frame with a "-- frame end" line saying
// whether it was one to count apart (the traces before it belong to it).
void TraceFrameEnd(bool countedApart);
