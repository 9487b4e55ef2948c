#pragma once

// The fuzz body shared by ShiftInBase and ShiftInTool: arbitrary doubles and
// modes, one validated pose product per call, so at most one report, and the
// same inputs always give the same bits.
#include <cstdint>
#include <cstring>

#include "exports/vantrel.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/report_log.h"

namespace vantrel {
namespace fuzzing {

using ShiftExport = void(VANTREL_CALL*)(int, double, double, double, double, double, double, double*, double*,
                                        double*, double*, double*, double*);

inline int FuzzShiftExport(ShiftExport shift, const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const int mode = input.NextInt();
  double offset[6];
  for (double& value : offset) value = input.NextDouble();
  double pose[6];
  for (double& value : pose) value = input.NextDouble();

  double results[2][6];
  for (auto& result : results) {
    std::memcpy(result, pose, sizeof pose);
    ReportLog::Clear();
    shift(mode, offset[0], offset[1], offset[2], offset[3], offset[4], offset[5], &result[0], &result[1], &result[2],
          &result[3], &result[4], &result[5]);
    Check(ReportLog::Texts().size() <= 1, "more than one report for one pose product");
    Check(ReportLog::CountOther({"Error [::Frame(Matrix)]: Matrix nicht orthogonal"}) == 0, "unexpected report");
  }
  Check(std::memcmp(results[0], results[1], sizeof results[0]) == 0, "two equal calls gave different results");
  return 0;
}

}  // namespace fuzzing
}  // namespace vantrel
