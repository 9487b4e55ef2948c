// ShiftInWorld on arbitrary doubles and modes: three validated pose products
// per call, so at most three reports, and the same inputs give the same bits.
#include <cstddef>
#include <cstdint>

#include "exports/vantrel.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/shift_export_fuzz.h"

using vantrel::fuzzing::CheckRepeatableShift;
using vantrel::fuzzing::FuzzInput;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const int mode = input.NextInt();
  double base[6];
  for (double& value : base) value = input.NextDouble();
  double offset[6];
  for (double& value : offset) value = input.NextDouble();
  double pose[6];
  for (double& value : pose) value = input.NextDouble();
  return CheckRepeatableShift(pose, 3, [&](double* r) {
    ShiftInWorld(mode, base[0], base[1], base[2], base[3], base[4], base[5], offset[0], offset[1], offset[2],
                 offset[3], offset[4], offset[5], &r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
  });
}
