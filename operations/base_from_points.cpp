/*
 * Turns three points into a base and judges how far it can be used. The frame is computed first,
 * whatever the input, so the values are filled in even when the status is a refusal. The checks
 * then run from the most basic fault to the mildest, and the first that applies sets the status.
 */
#include "operations/base_from_points.h"

#include "operations/caveats.h"
#include "operations/value_range.h"
#include "points/three_point_frame.h"

namespace vantrel {
namespace operations {

namespace {

// False, with the report of the first point beyond 1e150, when squared
// lengths of the points' differences could overflow.
bool PointsModerate(const PointValues& origin, const PointValues& onXAxis, const PointValues& inXYPlane,
                    ReportCollection& reports) {
  const char* names[3] = {"origin", "on-x", "in-xy"};
  const PointValues* points[3] = {&origin, &onXAxis, &inXYPlane};
  for (int k = 0; k < 3; ++k) {
    if (!CoordinatesModerate(points[k]->data(), 3)) {
      reports.Take();  // the frame's own reports come from the overflow
      reports.Add(PointCoordinateTooLarge(names[k]).german);
      return false;
    }
  }
  return true;
}

}  // namespace

BaseResult BaseFromPoints(const PointValues& origin, const PointValues& onXAxis, const PointValues& inXYPlane) {
  BaseResult result;
  // Stands before the frame computation because reports raised during that call are gathered here.
  ReportCollection reports;
  Pose base;
  result.spansNoPlane = FrameFromThreePositions(origin.data(), onXAxis.data(), inXYPlane.data(), 1.0, &base) != 0;
  result.base = FromPose(base);
  if (!AllFinite(origin) || !AllFinite(onXAxis) || !AllFinite(inXYPlane)) {
    result.status = Status::kBadArgument;
  } else if (!PointsModerate(origin, onXAxis, inXYPlane, reports)) {
    result.status = Status::kNoAnswer;
  } else if ((ToPoint(onXAxis) - ToPoint(origin)).Norm() < 1e-30) {
    reports.Add(kPointOnXAtOrigin);
    result.status = Status::kNoAnswer;
  } else {
    if (result.spansNoPlane) reports.Add(kPointsSpanNoPlane);
    // An entry left by the frame computation also turns the answer into a caveat.
    result.status = reports.Empty() ? Status::kAnswered : Status::kCaveat;
  }
  result.reports = reports.Take();
  return result;
}

}  // namespace operations
}  // namespace vantrel
