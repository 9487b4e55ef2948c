#pragma once

#include <array>
#include <vector>

namespace vantrel {

/// @file
/// What every calibration fit reports besides its result: the status, the
/// caveats by name, the residual of each measurement and the figures that say
/// how far to trust the result.

/// How a fit answered.
enum class FitStatus {
  /// The measurements determine the result; no caveat.
  kAnswered = 0,
  /// A result is given, with at least one caveat that the caller should show.
  kAnsweredWithCaveat = 1,
  /// No result: the measurements do not determine it, or the input or the
  /// result is not finite. The result values must not be used.
  kNoAnswer = 2,
};

/// Why a fit answered with a caveat or not at all.
enum class FitCaveat {
  /// Some direction is determined only weakly: the spread of the measurements
  /// about it is below FitOptions::poorSpreadDegrees (an answer).
  kPoorlyDetermined,
  /// Some direction is not determined at all: its spread is below
  /// FitOptions::undeterminedSpreadDegrees; the directions are named in the
  /// result (no answer).
  kUndetermined,
  /// An input value is not a number or infinite (no answer).
  kNonFiniteInput,
  /// The result came out not finite, for example from values near the largest
  /// double (no answer).
  kNonFiniteResult,
  /// Fewer measurements than the fit needs (no answer).
  kTooFewMeasurements,
  /// The measurements leave no redundancy (as many equations as unknowns):
  /// the residuals are zero and no 1σ can be estimated; the sigmas are not a
  /// number (an answer).
  kNoRedundancy,
  /// The second point set matches the first better as a mirror image than as
  /// a turned copy: one of the sets is mirrored (left-handed against the
  /// other). With a unique optimum an answer, otherwise no answer.
  kMirroredSets,
  /// B is within 0.01° of ±90: A and C are not determined separately and
  /// their sigmas are infinite; the turn sigmas stay valid (an answer).
  kAnglesNearGimbalLock,
  /// The X points and the plane of the Y points are not square: the angle
  /// between the X line and the plane's normal is off 90° by more than
  /// FitOptions::squarenessDegrees (an answer).
  kNotSquare,
  /// An index given as left out is not that of a measurement, or a weight is
  /// negative or not finite (no answer).
  kBadSelection,
  /// Base frames only: some point lies on the negative side of its axis (an
  /// X point behind the origin, an XY point on the negative Y side), taught
  /// on the wrong side; the others settle the sense (an answer).
  kPointOnWrongSide,
  /// Base frames only: the points lie on both sides of the origin (X) or of
  /// the X line (XY), as many on the negative side as on the positive one,
  /// so that the sense of the axis is ambiguous (no answer).
  kAmbiguousSense,
};

/// The English identifier of a status: "answered", "answered with caveat" or
/// "no answer".
const char* FitStatusName(FitStatus status);

/// The English identifier of a caveat, for example "poorly determined".
const char* FitCaveatName(FitCaveat caveat);

/// One English sentence that explains the caveat to a user.
const char* FitCaveatText(FitCaveat caveat);

/// The thresholds by which a fit judges its measurements.
struct FitOptions {
  /// Below this spread (degrees) a direction counts as poorly determined and
  /// the fit answers with the caveat kPoorlyDetermined.
  double poorSpreadDegrees = 15.0;
  /// Below this spread (degrees) a direction counts as undetermined and the
  /// fit gives no answer (kUndetermined).
  double undeterminedSpreadDegrees = 0.01;
  /// Base frames only: a deviation from square (degrees) beyond which the
  /// fit adds the caveat kNotSquare.
  double squarenessDegrees = 1.0;
};

/// The residual of one measurement (a pose, a pair or a taught point) at the
/// fitted result.
struct FitResidual {
  /// The residual vector in the base (reference) coordinates: where the
  /// result puts the measurement minus where it was measured (see each fit).
  std::array<double, 3> vector{};
  /// The length of `vector`.
  double length = 0.0;
  /// The leave-one-out prediction error: the length of this measurement's
  /// residual under the fit of all the other measurements. Not a number when
  /// the others alone do not determine the result.
  double leaveOneOut = 0.0;
  /// Whether the measurement took part in the fit (false for a pair left out;
  /// its residual and leave-one-out error are then its prediction error).
  bool used = true;
};

/// The figures of one fit. A fit that refuses its input before fitting (too
/// few measurements, a non-finite value, a bad selection) leaves them empty
/// and zero.
struct FitFigures {
  /// One entry per measurement, in input order.
  std::vector<FitResidual> residuals;
  /// The root mean square of the residual lengths of the measurements used
  /// (weighted where the fit takes weights: sqrt(Σ w·d² / Σ w)).
  double rms = 0.0;
  /// The largest residual length of the measurements used.
  double max = 0.0;
  /// The estimated measurement noise per coordinate, sqrt(Σ w·(residual
  /// components)² / degreesOfFreedom), from which the sigmas are formed.
  double noise = 0.0;
  /// Scalar equations minus unknowns.
  int degreesOfFreedom = 0;
  /// The condition number of the centred problem: the ratio of the largest
  /// to the smallest singular value of the equations of the unknowns that
  /// the geometry must determine (see each fit); infinite when one direction
  /// is undetermined.
  double condition = 0.0;
  /// The spread of the measurements about the weakest direction, in degrees
  /// (see each fit); compared with FitOptions.
  double weakestSpreadDegrees = 0.0;
};

}  // namespace vantrel
