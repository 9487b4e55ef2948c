#include "operations/base_from_points.h"

#include "operations/caveats.h"
#include "points/three_point_frame.h"

namespace vantrel {
namespace operations {

BaseResult BaseFromPoints(const PointValues& origin, const PointValues& onXAxis, const PointValues& inXYPlane) {
  BaseResult result;
  if (!AllFinite(origin) || !AllFinite(onXAxis) || !AllFinite(inXYPlane)) return result;
  ReportCollection reports;
  if ((ToPoint(onXAxis) - ToPoint(origin)).Norm() < 1e-30) {
    reports.Add(kPointOnXAtOrigin);
    result.base = NotANumber<6>();
    result.status = Status::kNoAnswer;
    result.reports = reports.Take();
    return result;
  }
  Pose base;
  result.spansNoPlane = FrameFromThreePositions(origin.data(), onXAxis.data(), inXYPlane.data(), 1.0, &base) != 0;
  if (result.spansNoPlane) reports.Add(kPointsSpanNoPlane);
  result.base = FromPose(base);
  result.status = reports.Empty() ? Status::kAnswered : Status::kCaveat;
  result.reports = reports.Take();
  return result;
}

}  // namespace operations
}  // namespace vantrel
