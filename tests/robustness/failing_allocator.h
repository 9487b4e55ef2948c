#pragma once

namespace vantrel {
namespace testing {

// The program that links failing_allocator.cpp replaces the global operator
// new: once armed with n, the n-th allocation from then on (1 = the next one)
// throws std::bad_alloc, a single time. 0 disarms.
void FailAllocation(long n);
// Whether the armed allocation has failed since the last FailAllocation call.
bool AllocationFailed();

}  // namespace testing
}  // namespace vantrel
