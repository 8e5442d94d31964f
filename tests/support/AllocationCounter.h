#pragma once
// Counts every allocation made through operator new in this test program, so a test can show that a piece
// of code allocates nothing. The counting operators are defined in AllocationCounter.cpp.
#include <atomic>
#include <cstddef>

namespace test_support {

std::size_t AllocationCount();

}  // namespace test_support
