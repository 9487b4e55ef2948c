#pragma once

#include "operations/report.h"
#include "operations/status.h"
#include "operations/values.h"

namespace vantrel {
namespace operations {

/// A base measured from three points.
struct BaseResult {
  PoseValues base{};                     ///< The base in the points' coordinates, as the toolkit gives it.
  bool spansNoPlane = false;             ///< The Y axis came from a coordinate axis.
  Status status = Status::kBadArgument;  ///< What the operation gave.
  Reports reports;                       ///< The reports made during the call.
};

/// The base whose origin is `origin`, whose positive X axis passes through
/// onXAxis and whose XY plane holds inXYPlane on the positive Y side, as
/// VBInterface measures it (FrameFromThreePositions, tolerance 1 degree),
/// with its values and reports for any input. A caveat (report 601) when the
/// points span no plane; no answer (report 602) when the point on X lies
/// within 1e-30 of the origin, or (report 662, naming "origin", "on-x" or
/// "in-xy") when a coordinate lies beyond 1e150, where the squared lengths
/// overflow; bad argument when a value is not finite.
BaseResult BaseFromPoints(const PointValues& origin, const PointValues& onXAxis, const PointValues& inXYPlane);

}  // namespace operations
}  // namespace vantrel
