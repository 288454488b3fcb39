#pragma once
#include <functional>

namespace autoplaytest {
// The C++ heap allocations `f` makes (this test program replaces the global operator new).
long CountAllocations(const std::function<void()>& f);
}  // namespace autoplaytest
