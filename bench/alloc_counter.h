#pragma once
#include <cstdint>

// Counts every heap allocation in the benchmark program (global operator new is replaced).
namespace bench {
uint64_t AllocationCount();
}
