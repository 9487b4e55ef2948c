#pragma once

namespace vantrel {
namespace testing {

// The program that links counting_allocator.cpp replaces the global operator
// new and delete (every form) by ones that count the allocations made on the
// calling thread and keep its live blocks and bytes.
long AllocationsOnThisThread();

// Counts the allocations of the calling thread between construction and
// Count().
class AllocationCounter {
 public:
  AllocationCounter() : start_(AllocationsOnThisThread()) {}
  long Count() const { return AllocationsOnThisThread() - start_; }

 private:
  long start_;
};

// Allocations and the peak of live heap blocks and requested bytes on the
// calling thread between construction and the queries.
class MemoryUse {
 public:
  MemoryUse();
  ~MemoryUse();
  MemoryUse(const MemoryUse&) = delete;
  MemoryUse& operator=(const MemoryUse&) = delete;

  long Allocations() const;
  long PeakBlocks() const;
  long long PeakBytes() const;
  // Peak heap taken, the counter's own headers and the C library's rounding
  // and block headers included.
  long long PeakHeap() const;

 private:
  long allocations_;
  long peakBlocks_;
  long long peakBytes_;
  long long peakHeap_;
  long startBlocks_;
  long long startBytes_;
  long long startHeap_;
};

}  // namespace testing
}  // namespace vantrel
