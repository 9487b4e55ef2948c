// FrameFromThreePoints on arbitrary points and tolerances: it returns 0 or 1,
// reports at most once (the zero-length test of its one angle), never reads
// points[0] and always writes all six values of the result.
#include <cstdint>
#include <cstring>

#include "frames/pose.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/geometry_input.h"
#include "fuzz/report_log.h"
#include "fuzz/sentinels.h"
#include "points/point.h"
#include "points/three_point_frame.h"

using vantrel::fuzzing::Check;
using vantrel::fuzzing::FuzzInput;
using vantrel::fuzzing::kSentinels;
using vantrel::fuzzing::NextPoint;
using vantrel::fuzzing::ReportLog;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  vantrel::Point points[4];
  for (int k = 1; k <= 3; ++k) points[k] = NextPoint(input);
  const double tolerance = input.NextDouble();

  vantrel::Pose results[2];
  int flags[2];
  for (int run = 0; run < 2; ++run) {
    // A different element 0 in each run: a result that depends on it differs.
    const double s = kSentinels[run];
    points[0] = vantrel::Point(s, s, s);
    results[run] = vantrel::Pose(s, s, s, s, s, s);
    ReportLog::Clear();
    flags[run] = vantrel::FrameFromThreePoints(points, tolerance, &results[run]);
    Check(flags[run] == 0 || flags[run] == 1, "indicator is neither 0 nor 1");
    Check(ReportLog::Texts().size() <= 1, "more than one report from one angle test");
    Check(ReportLog::CountOther({"Vektor hat numerisch Länge 0 !!"}) == 0, "unexpected report");
  }
  Check(flags[0] == flags[1], "indicator depends on points[0]");
  Check(std::memcmp(&results[0], &results[1], sizeof results[0]) == 0,
        "a result value was not written or depends on points[0]");
  return 0;
}
