#include "operations/tool_point.h"

#include <cmath>

#include "operations/caveats.h"
#include "points/point_set.h"
#include "solvers/tool_point.h"

namespace vantrel {
namespace operations {

ToolPointResult ToolPoint(const std::vector<PoseValues>& flangePoses) {
  ToolPointResult result;
  if (flangePoses.size() != 4) return result;
  ReportCollection reports;
  // Element 0 is not read.
  Pose poses[5];
  for (std::size_t k = 1; k <= 4; ++k) poses[k] = ToPose(flangePoses[k - 1]);
  Vector point(3);
  result.quality = ToolPointFromFourPoses(poses, point);
  const Point tool(point[1], point[2], point[3]);
  result.tool = FromPoint(tool);
  Point placed[5];
  double sum[3] = {0.0, 0.0, 0.0};
  for (int k = 1; k <= 4; ++k) {
    placed[k] = TransformPoint(poses[k], tool);
    for (int i = 0; i < 3; ++i) sum[i] += placed[k][i + 1];
  }
  const Point mean(sum[0] / 4.0, sum[1] / 4.0, sum[2] / 4.0);
  result.fixedPoint = FromPoint(mean);
  double squares = 0.0;
  for (int k = 1; k <= 4; ++k) {
    const double d = Distance(placed[k], mean);
    squares += d * d;
  }
  result.rms = std::sqrt(squares / 4.0);
  bool finite = true;
  for (const PoseValues& pose : flangePoses) finite = finite && AllFinite(pose);
  if (!finite) {
    result.status = Status::kBadArgument;
  } else if (result.quality == -1.0) {
    reports.Add(kToolPointUndetermined);
    result.status = Status::kNoAnswer;
  } else {
    result.status = reports.Empty() ? Status::kAnswered : Status::kCaveat;
  }
  result.reports = reports.Take();
  return result;
}

}  // namespace operations
}  // namespace vantrel
