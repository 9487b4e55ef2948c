#pragma once

#include <vector>

#include "operations/report.h"
#include "operations/status.h"
#include "operations/values.h"

namespace vantrel {
namespace operations {

/// A base fitted to its origin, points on its X axis and points in its XY
/// plane, with the figures that say how far to trust it.
struct BaseFitResult {
  PoseValues base{};                     ///< The base in the points' coordinates.
  Status status = Status::kBadArgument;  ///< What the operation gave.
  Reports reports;                       ///< The reports made during the call.
  /// Per point, the X points first, then the XY points: an X point's offset
  /// from the X line, an XY point's from the XY plane.
  std::vector<PointValues> residuals;
  std::vector<double> residualLengths;   ///< The lengths of the residuals.
  /// Per point: its residual's length under the fit of the others (NaN where
  /// its list has no second point).
  std::vector<double> leaveOneOut;
  double rms = 0.0;                      ///< Root mean square of the residual lengths.
  double max = 0.0;                      ///< The largest residual length.
  PointValues originSigma{};             ///< 1σ of the origin's coordinates.
  PointValues angleSigma{};              ///< 1σ of A, B, C in degrees.
  PointValues turnSigma{};               ///< 1σ of the turn about the base's own X, Y, Z, in degrees.
  double condition = 0.0;                ///< The condition of the turn's equations.
  double spreadDegrees = 0.0;            ///< The angle at the origin between the X line and the XY points.
  /// 90° less the angle between the X line and the normal of the XY points'
  /// plane (0 when square; NaN when they span no such plane).
  double squarenessDegrees = 0.0;
  /// The undetermined turn axes in the points' coordinates; empty when none.
  std::vector<PointValues> undetermined;
  /// Per point, X points first: +1 on the positive side of its axis, -1 on
  /// the negative side (taught on the wrong side), 0 on neither (within
  /// three times the fit's noise); empty when the points do not determine
  /// the base.
  std::vector<int> sides;
  /// Some point lies on the negative side of its axis (reports 690 to 692).
  bool wrongSide = false;
  /// The X points (report 693) or the XY points (report 694) lie on both
  /// sides, as many on the negative side as on the positive one: no answer.
  bool xSenseAmbiguous = false;
  bool ySenseAmbiguous = false;          ///< As xSenseAmbiguous, for the XY points (report 694).
  bool poorlyDetermined = false;         ///< The spread is below the poor spread (report 673).
  bool notSquare = false;                ///< The squareness exceeds its limit (report 674).
};

/// The base by least squares (BaseFromPoints of the toolkit): the origin,
/// the X line through it closest to onX, the XY plane through that line
/// closest to inXY; one point in each list gives the three-point frame
/// within rounding. Bad argument, with nothing computed, for an empty list,
/// a value that is not finite or a threshold out of its range.
/// No answer (report 672; the turn axes named) when the points do not
/// determine the base, or when the result is not finite (report 675), or
/// when a coordinate lies beyond 1e150, where squares inside the fit
/// overflow (report 662, naming the point; nothing undetermined is named).
/// No answer either when the points on X lie on both sides of the origin,
/// or those in XY on both sides of the X line, no more of them on the
/// positive side than on the negative one (report 693 or 694).
/// Caveats: a spread below poorSpreadDegrees (report 673), the taught
/// directions off square by more than squarenessDegrees (report 674), a
/// point on the negative side of its axis (report 690 for a point on X, 691
/// for one in XY, each naming the point by its 1-based number in its list,
/// the first ten of each list; report 692 counts the rest). The thresholds
/// are angles: poorSpreadDegrees from 0 to 180, squarenessDegrees from 0 to
/// 90.
BaseFitResult BaseFromManyPoints(const PointValues& origin, const std::vector<PointValues>& onX,
                                 const std::vector<PointValues>& inXY, double poorSpreadDegrees = 15.0,
                                 double squarenessDegrees = 1.0);

}  // namespace operations
}  // namespace vantrel
