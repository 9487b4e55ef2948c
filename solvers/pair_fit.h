#pragma once

#include "frames/pose.h"
#include "points/point.h"

namespace vantrel {

/// What FitPointPairs gives.
struct PairFit {
  /// The fitted transformation: TransformPoint(pose, measured[k]) comes close
  /// to reference[k].
  Pose pose;
  /// The fit's own verdict: 1 when it judged a pair beyond the threshold,
  /// else 0.
  int verdict = 0;
  /// The start's indicator: nonzero when the first triple of pairs spans no
  /// plane (the fit then pivots).
  int indicator = 0;
  /// Whether the start moved the first pair out of its copy of the arrays
  /// (it skips a first triple that spans no plane).
  bool startShifted = false;
};

/// The rigid transformation that maps measured[1..count] onto
/// reference[1..count], fitted as a host of the library fits it: four pairs
/// through BestFitFromFourPoints, more through BestFitWithReport started from
/// ThreePointTransformation (tolerance 2.5) on the first four pairs. The start
/// works on copies of elements 0 to 4, so both arrays stay as given. count
/// must be at least 4 and both arrays hold count + 1 points (element 0 is not
/// read). For more than four pairs the fit writes its distance report to the
/// console stream; reports are those of the routines it calls.
PairFit FitPointPairs(unsigned count, const Point* reference, const Point* measured, double threshold);

}  // namespace vantrel
