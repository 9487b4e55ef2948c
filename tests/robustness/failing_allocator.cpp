/*
 * Replaces the program's global operator new and delete with malloc and free, counting allocations
 * down in one process-wide counter until the armed one throws.
 */
#include "tests/robustness/failing_allocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace vantrel {
namespace testing {
namespace {

std::atomic<long> countdown{0};
std::atomic<bool> failed{false};

}  // namespace

void FailAllocation(long n) {
  failed.store(false);
  countdown.store(n);
}

bool AllocationFailed() { return failed.load(); }

}  // namespace testing
}  // namespace vantrel

void* operator new(std::size_t size) {
  using vantrel::testing::countdown;
  // Armed with 3, the counter runs 3, 2, 1; the call that takes it to 0 throws, and later ones
  // succeed.
  if (countdown.load() > 0 && countdown.fetch_sub(1) == 1) {
    vantrel::testing::failed.store(true);
    throw std::bad_alloc();
  }
  // malloc(0) may return null, which would look like exhausted memory.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
