#pragma once

#include <vector>

#include "operations/report.h"
#include "operations/status.h"
#include "operations/values.h"

namespace vantrel {
namespace operations {

/// A tool point calibrated from flange poses.
struct ToolPointResult {
  PointValues tool{};                    ///< The point in flange coordinates.
  PointValues fixedPoint{};              ///< Where it stays in space: the mean over the poses.
  double rms = 0.0;                      ///< Root mean square distance of the tool point from fixedPoint over the poses.
  double quality = 0.0;                  ///< ToolPointFromFourPoses's value: sqrt(0.6) × the residual norm.
  Status status = Status::kBadArgument;  ///< What the operation gave.
  Reports reports;                       ///< The reports made during the call.
};

/// The point fixed in the flange that stays at one place over the poses
/// (ToolPointFromFourPoses, for exactly four poses), with its values for any
/// input. No answer (report 606; the tool holds 0 for each coordinate not
/// determined) when the orientations do not determine it; bad argument when
/// a value is not finite, and with nothing computed for a count other than 4.
ToolPointResult ToolPoint(const std::vector<PoseValues>& flangePoses);

}  // namespace operations
}  // namespace vantrel
