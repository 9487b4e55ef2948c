/*
 * Draws step one shared atomic state and return bits 16 to 30 of it.
 */
#include "platform/random_source.h"

#include <atomic>
#include <cstdint>

namespace vantrel {
namespace {

// Linear congruential generator with 15-bit output, started from seed 1.
std::atomic<std::uint32_t> state{1u};

std::uint32_t Advance(std::uint32_t s) { return s * 214013u + 2531011u; }

}  // namespace

int NextRandomInteger() {
  std::uint32_t current = state.load(std::memory_order_relaxed);
  std::uint32_t next = Advance(current);
  // A failed exchange reloads current, so next is computed again from it.
  while (!state.compare_exchange_weak(current, next, std::memory_order_relaxed)) {
    next = Advance(current);
  }
  // Seed 1 steps to 2745024, which gives 41 here.
  return static_cast<int>((next >> 16) & 0x7fffu);
}

void SeedRandomSource(unsigned int seed) { state.store(seed, std::memory_order_relaxed); }

}  // namespace vantrel
