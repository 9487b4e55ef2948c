#include "tests/alloc/counting_allocator.h"

#include <cstdlib>
#include <new>

#include <malloc.h>

namespace {

thread_local long allocations = 0;
thread_local long liveBlocks = 0;
thread_local long peakBlocks = 0;
thread_local long long liveBytes = 0;
thread_local long long peakBytes = 0;
thread_local long long liveHeap = 0;
thread_local long long peakHeap = 0;

// What a block takes from the C library's heap: its usable size and the
// allocator's own header of one word.
long long HeapOf(void* block) { return static_cast<long long>(malloc_usable_size(block) + sizeof(std::size_t)); }

// Every block carries its requested size in a header of kHeader bytes (the
// alignment of the block, at least 16), so that live and peak bytes can be
// kept on the allocating thread.
constexpr std::size_t kHeader = 16;

void Track(long blocks, long long bytes, long long heap) {
  liveBlocks += blocks;
  liveBytes += bytes;
  liveHeap += heap;
  if (liveHeap > peakHeap) peakHeap = liveHeap;
  if (liveBlocks > peakBlocks) peakBlocks = liveBlocks;
  if (liveBytes > peakBytes) peakBytes = liveBytes;
}

void* WithHeader(void* block, std::size_t header, std::size_t size) {
  char* start = static_cast<char*>(block) + header;
  *reinterpret_cast<std::size_t*>(start - sizeof(std::size_t)) = size;
  ++allocations;
  Track(1, static_cast<long long>(size), HeapOf(block));
  return start;
}

void* CountedAllocation(std::size_t size) {
  void* block = std::malloc(size + kHeader);
  if (block == nullptr) throw std::bad_alloc();
  return WithHeader(block, kHeader, size);
}

void* CountedAlignedAllocation(std::size_t size, std::align_val_t alignment) {
  const std::size_t align = static_cast<std::size_t>(alignment) < kHeader ? kHeader
                                                                          : static_cast<std::size_t>(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment.
  const std::size_t rounded = (size + align + align - 1) / align * align;
  void* block = std::aligned_alloc(align, rounded);
  if (block == nullptr) throw std::bad_alloc();
  return WithHeader(block, align, size);
}

void Release(void* start, std::size_t header) {
  if (start == nullptr) return;
  char* bytes = static_cast<char*>(start);
  // A block freed on another thread than it came from only skews that
  // thread's live figures; the tests allocate and free on one thread.
  Track(-1, -static_cast<long long>(*reinterpret_cast<std::size_t*>(bytes - sizeof(std::size_t))),
        -HeapOf(bytes - header));
  std::free(bytes - header);
}

std::size_t AlignedHeader(std::align_val_t alignment) {
  const std::size_t align = static_cast<std::size_t>(alignment);
  return align < kHeader ? kHeader : align;
}

}  // namespace

namespace vantrel {
namespace testing {

long AllocationsOnThisThread() { return allocations; }

MemoryUse::MemoryUse()
    : allocations_(allocations), peakBlocks_(peakBlocks), peakBytes_(peakBytes), peakHeap_(peakHeap) {
  startBlocks_ = liveBlocks;
  startBytes_ = liveBytes;
  startHeap_ = liveHeap;
  peakBlocks = liveBlocks;
  peakBytes = liveBytes;
  peakHeap = liveHeap;
}

MemoryUse::~MemoryUse() {
  // The outer figures keep the larger peak.
  if (peakBlocks_ > peakBlocks) peakBlocks = peakBlocks_;
  if (peakBytes_ > peakBytes) peakBytes = peakBytes_;
  if (peakHeap_ > peakHeap) peakHeap = peakHeap_;
}

long MemoryUse::Allocations() const { return allocations - allocations_; }
long MemoryUse::PeakBlocks() const { return peakBlocks - startBlocks_; }
long long MemoryUse::PeakBytes() const { return peakBytes - startBytes_; }
long long MemoryUse::PeakHeap() const { return peakHeap - startHeap_; }

}  // namespace testing
}  // namespace vantrel

void* operator new(std::size_t size) { return CountedAllocation(size); }
void* operator new[](std::size_t size) { return CountedAllocation(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return CountedAllocation(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return CountedAllocation(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t alignment) { return CountedAlignedAllocation(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return CountedAlignedAllocation(size, alignment);
}

void operator delete(void* block) noexcept { Release(block, kHeader); }
void operator delete[](void* block) noexcept { Release(block, kHeader); }
void operator delete(void* block, std::size_t) noexcept { Release(block, kHeader); }
void operator delete[](void* block, std::size_t) noexcept { Release(block, kHeader); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Release(block, kHeader); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Release(block, kHeader); }
void operator delete(void* block, std::align_val_t alignment) noexcept { Release(block, AlignedHeader(alignment)); }
void operator delete[](void* block, std::align_val_t alignment) noexcept {
  Release(block, AlignedHeader(alignment));
}
void operator delete(void* block, std::size_t, std::align_val_t alignment) noexcept {
  Release(block, AlignedHeader(alignment));
}
void operator delete[](void* block, std::size_t, std::align_val_t alignment) noexcept {
  Release(block, AlignedHeader(alignment));
}
