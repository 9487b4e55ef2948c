#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vantrel {
namespace fuzzing {

// Reads a fuzzer's bytes as typed values, front to back. Once the bytes run
// out every further value is built from zero bytes, so a short input still
// yields a complete argument list. Doubles are taken bit for bit: NaNs,
// infinities, denormals and huge values all occur.
class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  double NextDouble() {
    double value = 0.0;
    Take(&value, sizeof value);
    return value;
  }

  int NextInt() {
    std::int32_t value = 0;
    Take(&value, sizeof value);
    return static_cast<int>(value);
  }

  std::uint16_t NextUint16() {
    std::uint16_t value = 0;
    Take(&value, sizeof value);
    return value;
  }

  // A whole number from 0 to limit, from one byte.
  int NextSmall(int limit) {
    std::uint8_t value = 0;
    Take(&value, sizeof value);
    return static_cast<int>(value % static_cast<unsigned>(limit + 1));
  }

 private:
  void Take(void* target, std::size_t count) {
    std::memset(target, 0, count);
    const std::size_t available = size_ - offset_ < count ? size_ - offset_ : count;
    if (available > 0) std::memcpy(target, data_ + offset_, available);
    offset_ += available;
  }

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t offset_ = 0;
};

}  // namespace fuzzing
}  // namespace vantrel
