#pragma once

// The fuzz bodies shared by the shift exports: arbitrary doubles and modes, at
// most one report per validated pose product, and the same inputs always give
// the same bits.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "exports/vantrel.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/report_log.h"

namespace vantrel {
namespace fuzzing {

// Runs shift(result) twice, each time on a fresh copy of pose: at most
// maxReports reports, all of them the orthogonality report, and the same six
// values written both times.
template <typename Shift>
int CheckRepeatableShift(const double (&pose)[6], std::size_t maxReports, Shift shift) {
  double results[2][6];
  for (auto& result : results) {
    std::memcpy(result, pose, sizeof pose);
    ReportLog::Clear();
    shift(result);
    Check(ReportLog::Texts().size() <= maxReports, "more than one report per pose product");
    Check(ReportLog::CountOther({"Error [::Frame(Matrix)]: Matrix nicht orthogonal"}) == 0, "unexpected report");
  }
  Check(std::memcmp(results[0], results[1], sizeof results[0]) == 0, "two equal calls gave different results");
  return 0;
}

using ShiftExport = void(VANTREL_CALL*)(int, double, double, double, double, double, double, double*, double*,
                                        double*, double*, double*, double*);

// ShiftInBase and ShiftInTool: one pose product per call.
inline int FuzzShiftExport(ShiftExport shift, const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const int mode = input.NextInt();
  double offset[6];
  for (double& value : offset) value = input.NextDouble();
  double pose[6];
  for (double& value : pose) value = input.NextDouble();
  return CheckRepeatableShift(pose, 1, [&](double* r) {
    shift(mode, offset[0], offset[1], offset[2], offset[3], offset[4], offset[5], &r[0], &r[1], &r[2], &r[3], &r[4],
          &r[5]);
  });
}

}  // namespace fuzzing
}  // namespace vantrel
