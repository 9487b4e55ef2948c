#include "operations/base_from_points.h"

#include "operations/caveats.h"
#include "points/three_point_frame.h"

namespace vantrel {
namespace operations {

BaseResult BaseFromPoints(const PointValues& origin, const PointValues& onXAxis, const PointValues& inXYPlane) {
  BaseResult result;
  ReportCollection reports;
  Pose base;
  result.spansNoPlane = FrameFromThreePositions(origin.data(), onXAxis.data(), inXYPlane.data(), 1.0, &base) != 0;
  result.base = FromPose(base);
  if (!AllFinite(origin) || !AllFinite(onXAxis) || !AllFinite(inXYPlane)) {
    result.status = Status::kBadArgument;
  } else if ((ToPoint(onXAxis) - ToPoint(origin)).Norm() < 1e-30) {
    reports.Add(kPointOnXAtOrigin);
    result.status = Status::kNoAnswer;
  } else {
    if (result.spansNoPlane) reports.Add(kPointsSpanNoPlane);
    result.status = reports.Empty() ? Status::kAnswered : Status::kCaveat;
  }
  result.reports = reports.Take();
  return result;
}

}  // namespace operations
}  // namespace vantrel
