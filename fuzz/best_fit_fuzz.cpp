// BestFitWithReport on 0 to 12 pairs of arbitrary points, with any threshold,
// start pose and pivoting choice; the report table goes to a null stream. It
// returns 0 or 1 and writes all six pose values. From two pairs on the fit is
// sized correctly, so no report may occur.
#include <cstdint>

#include "frames/pose.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/geometry_input.h"
#include "fuzz/report_log.h"
#include "points/point.h"
#include "solvers/best_fit.h"

using vantrel::fuzzing::Check;
using vantrel::fuzzing::FuzzInput;
using vantrel::fuzzing::NextPoint;
using vantrel::fuzzing::NextPose;
using vantrel::fuzzing::ReportLog;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const unsigned count = static_cast<unsigned>(input.NextSmall(12));
  const double threshold = input.NextDouble();
  const int usePivoting = input.NextInt();
  vantrel::Pose pose = NextPose(input);  // the fit starts here
  // count + 1 elements each; element 0 is not read.
  vantrel::Point first[13];
  vantrel::Point second[13];
  for (vantrel::Point* set : {first, second}) {
    for (unsigned k = 1; k <= count; ++k) set[k] = NextPoint(input);
  }

  ReportLog::Clear();
  const int result = vantrel::BestFitWithReport(count, first, second, threshold, &pose, &usePivoting);
  Check(result == 0 || result == 1, "result is neither 0 nor 1");
  if (count >= 2) Check(ReportLog::Texts().empty(), "report from a correctly sized fit");
  return 0;
}
