#pragma once
// Heap allocations made by this benchmark program so far (operator new
// is replaced in AllocationCounter.cpp).
long AllocationCount();
