#pragma once

#include <array>
#include <vector>

#include "frames/pose.h"
#include "points/point.h"
#include "solvers/fit_report.h"

namespace vantrel {

/// @file
/// A base frame from a taught origin, any number of points on its positive X
/// axis and any number in its XY plane, by least squares, with its report.

/// What BaseFromPoints gives.
struct BaseFromPointsResult {
  /// Whether the values can be used; see FitStatus.
  FitStatus status = FitStatus::kNoAnswer;
  /// The caveats, each once, in the order of FitCaveat.
  std::vector<FitCaveat> caveats;
  /// The rotation, row by row: its columns are the unit X, Y and Z axes of
  /// the base in the points' coordinates.
  std::array<std::array<double, 3>, 3> rotation{};
  /// The origin: the taught origin point.
  std::array<double, 3> origin{};
  /// The base as a Pose, Pose(Frame) of rotation and origin.
  Pose pose;
  /// The 1σ of the origin's coordinates: the estimated noise of one point.
  std::array<double, 3> originSigma{};
  /// The 1σ of A, B, C in degrees (infinite for A and C near B = ±90).
  std::array<double, 3> angleSigma{};
  /// The 1σ of the turn about the base's own X, Y and Z axes, in degrees.
  std::array<double, 3> turnSigma{};
  /// How square the taught directions are: 90° less the angle between the X
  /// line and the normal of the plane fitted through the origin and the XY
  /// points alone, in degrees (0 when square). Not a number when the XY
  /// points do not span such a plane (fewer than two, or on one line
  /// through the origin).
  double squarenessDegrees = 0.0;
  /// The undetermined turn axes in the points' coordinates: the X line when
  /// the XY points lie on it, all three when the X points are at the origin.
  std::vector<std::array<double, 3>> undeterminedAxes;
  /// Per point, the X points first, then the XY points: the side of its
  /// axis it lies on, from its coordinate along it (an X point's along X,
  /// an XY point's along Y): +1 above three times the noise (above 0 when
  /// there is no redundancy), -1 below the negative of that (taught on the
  /// wrong side), 0 in between. Empty when the base is not determined.
  std::vector<int> sides;
  /// Whether the X points, or the XY points, lie on both sides with as many
  /// on the negative side as on the positive one: the sense of that axis,
  /// taken from the sum of the coordinates, is then no better than a guess.
  bool xSenseAmbiguous = false;
  bool ySenseAmbiguous = false;  ///< As xSenseAmbiguous, for the XY points.
  /// The residuals: the X points first, then the XY points, each in input
  /// order. An X point's residual is its offset from the X line (the point
  /// less its foot on the line), an XY point's its offset from the XY plane.
  FitFigures figures;
};

/// The right-handed base whose origin is `origin`, whose X axis is the line
/// through the origin that comes closest to the points onX (least squares of
/// their distances from the line, the direction towards them), and whose XY
/// plane is the plane through that line that comes closest to the points
/// inXY (least squares of their distances from it, Y towards their side).
/// One point in each list gives FrameFromThreePoints's frame within
/// rounding.
///
/// The report: noise is sqrt(Σ|residual|² / (2·|onX| + |inXY| − 3)); the
/// turn sigmas follow from the two steps (line, then plane) linearised in
/// the noise of every point, the origin's included; condition is that of
/// the linearised equations of the small turn about the base's axes; the
/// spread is the angle at the origin between the X line and the XY points,
/// atan2(√Σ(their distance from the line)², √Σ(their position along it)²)
/// in degrees. Below options.undeterminedSpreadDegrees, or with every X
/// point at the origin: kUndetermined, no answer; below
/// options.poorSpreadDegrees: kPoorlyDetermined. A squareness beyond
/// options.squarenessDegrees: kNotSquare. A point on the negative side of
/// its axis (see sides): kPointOnWrongSide; as many such points in a list
/// as points on the positive side: kAmbiguousSense, no answer. An empty list:
/// kTooFewMeasurements; one point in each: kNoRedundancy (the sigmas are not
/// a number); a non-finite coordinate: kNonFiniteInput; positions so far
/// from the origin that their squares overflow, or a result that is not
/// finite: kNonFiniteResult, no answer (the pose then not a number when the
/// squares overflow). Leave-one-out needs
/// a second point in the list; otherwise it is not a number. Reports
/// nothing.
BaseFromPointsResult BaseFromPoints(const Point& origin, const std::vector<Point>& onX,
                                    const std::vector<Point>& inXY, const FitOptions& options = FitOptions());

}  // namespace vantrel
