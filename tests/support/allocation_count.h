#pragma once
#include <functional>

namespace testsupport {
// The C++ heap allocations `f` makes on any thread (every test program replaces the global
// operator new with a counting one).
long CountAllocations(const std::function<void()>& f);
}  // namespace testsupport
