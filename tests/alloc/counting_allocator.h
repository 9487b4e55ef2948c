#pragma once

namespace vantrel {
namespace testing {

// The program that links counting_allocator.cpp replaces the global operator
// new and delete (every form) by ones that count the allocations made on the
// calling thread.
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

}  // namespace testing
}  // namespace vantrel
