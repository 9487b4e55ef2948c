#pragma once

#include <cstdint>
#include <cstring>

namespace vantrel {
namespace testing {

// The 64 bits of x, for comparisons that tell signed zeros and not-a-numbers
// apart.
inline std::uint64_t DoubleBits(double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

}  // namespace testing
}  // namespace vantrel
