#pragma once

#include <vector>

#include "operations/report.h"
#include "operations/status.h"
#include "operations/values.h"

namespace vantrel {
namespace operations {

/// A tool point calibrated from flange poses, with the figures that say how
/// far to trust it.
struct ToolPointResult {
  PointValues tool{};                    ///< The point in flange coordinates.
  PointValues fixedPoint{};              ///< Where it stays in space: the mean over the poses.
  double rms = 0.0;                      ///< Root mean square distance of the tool point from fixedPoint over the poses.
  double quality = 0.0;                  ///< ToolPointFromFourPoses's value: sqrt(0.6) × the residual norm; NaN for more poses.
  Status status = Status::kBadArgument;  ///< What the operation gave.
  Reports reports;                       ///< The reports made during the call.
  /// Per pose: where the tool point lands in space less fixedPoint.
  std::vector<PointValues> residuals;
  /// Per pose: the length of its residual.
  std::vector<double> residualLengths;
  /// Per pose: the length of its residual under the least-squares fit of the
  /// other poses (NaN where those do not determine the point).
  std::vector<double> leaveOneOut;
  double max = 0.0;                      ///< The largest residual length.
  PointValues toolSigma{};               ///< 1σ of each coordinate of tool (least squares).
  PointValues fixedPointSigma{};         ///< 1σ of each coordinate of fixedPoint (least squares).
  double condition = 0.0;                ///< The condition of the centred problem (infinite when undetermined).
  double weakestSpreadDegrees = 0.0;     ///< The spread of the orientations about the weakest direction.
  /// Per pose: the 0-based index of the first earlier pose it equals value
  /// for value (its evidence then counts twice), -1 for none.
  std::vector<long> sameAs;
  bool poorlyDetermined = false;         ///< The spread is below the poor spread (report 671).
  /// The directions along which the orientations leave the tool point free,
  /// unit vectors in flange coordinates; empty when there are none.
  std::vector<PointValues> undetermined;
};

/// The spread (degrees) below which the tool point counts as poorly
/// determined unless the caller says otherwise.
constexpr double kDefaultPoorSpreadDegrees = 15.0;

/// The point fixed in the flange that stays at one place over the poses, for
/// any count of 4 or more: exactly four give ToolPointFromFourPoses's point
/// and quality, more the least-squares fit over all of them
/// (ToolPointFromPoses). The figures come from the least-squares fit; the
/// residuals, rms and max are those of the tool point returned. Bad argument,
/// with nothing computed, for fewer than 4 poses, a value that is not finite
/// or a spread threshold that is not from 0 to 180 degrees, and for a pose
/// angle too large to convert (report 660 with the pose's row). No answer
/// when the orientations leave the point free along some direction (report
/// 606; the direction is named, the tool holds the solution without a
/// component along it), when the result is not finite (report 670) or when a
/// coordinate lies beyond 1e150, where squares inside the fit overflow
/// (report 661). Answered with a
/// caveat when the orientations spread less than poorSpreadDegrees about
/// some direction (report 671), or when a pose equals an earlier one value
/// for value (report 695 for each of the first ten, naming both by their
/// 1-based numbers; report 696 counts the rest; not with no answer).
ToolPointResult ToolPoint(const std::vector<PoseValues>& flangePoses,
                          double poorSpreadDegrees = kDefaultPoorSpreadDegrees);

}  // namespace operations
}  // namespace vantrel
