// ShiftInBase on arbitrary doubles and modes.
#include <cstddef>
#include <cstdint>

#include "fuzz/shift_export_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return vantrel::fuzzing::FuzzShiftExport(&ShiftInBase, data, size);
}
