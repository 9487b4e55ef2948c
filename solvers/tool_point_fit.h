#pragma once

#include <array>
#include <vector>

#include "frames/pose.h"
#include "solvers/fit_report.h"

namespace vantrel {

/// @file
/// The tool point from any number of flange poses, by linear least squares
/// over the full poses, with its report.

/// Which of the two points of a tool-point calibration is the tool.
enum class ToolPointSetup {
  /// The robot carries the tool; its tip touches one point fixed in space.
  kPointFixedInSpace,
  /// The tool is fixed in space; the robot carries the part and touches the
  /// tool's tip with one point of the part.
  kToolFixedInSpace,
};

/// What ToolPointFromPoses gives.
struct ToolPointFit {
  /// Whether the values can be used; see FitStatus.
  FitStatus status = FitStatus::kNoAnswer;
  /// The caveats, each once, in the order of FitCaveat; empty for kAnswered.
  std::vector<FitCaveat> caveats;
  /// The setup the fit was asked for.
  ToolPointSetup setup = ToolPointSetup::kPointFixedInSpace;
  /// The point carried by the flange, in flange coordinates: the tool point
  /// (kPointFixedInSpace) or the part's point (kToolFixedInSpace).
  std::array<double, 3> inFlange{};
  /// The point fixed in space, in base coordinates: the touched point
  /// (kPointFixedInSpace) or the fixed tool's tip (kToolFixedInSpace).
  std::array<double, 3> inBase{};
  /// The 1σ of each coordinate of inFlange.
  std::array<double, 3> inFlangeSigma{};
  /// The 1σ of each coordinate of inBase.
  std::array<double, 3> inBaseSigma{};
  /// The tool: inFlange for kPointFixedInSpace, inBase for kToolFixedInSpace.
  std::array<double, 3> tool{};
  /// The 1σ of each coordinate of tool.
  std::array<double, 3> toolSigma{};
  /// The estimated noise of the taught positions, per coordinate (length).
  double positionNoise = 0.0;
  /// The estimated noise of the taught orientations, per axis of a small
  /// turn (degrees).
  double angleNoiseDegrees = 0.0;
  /// The undetermined directions of inFlange as unit vectors in flange
  /// coordinates (the axis of the poses' common rotation), strongest first;
  /// empty when there are none. inFlange is then free along each of them.
  std::vector<std::array<double, 3>> undeterminedInFlange;
  /// The same directions for inBase, in base coordinates.
  std::vector<std::array<double, 3>> undeterminedInBase;
  /// Residuals per pose, RMS, maximum, leave-one-out errors, condition and
  /// spread (see ToolPointFromPoses).
  FitFigures figures;
};

/// The point t fixed in the flange and the point f fixed in space for which
/// R_i·t + p_i = f holds best over all poses (R_i the rotation and p_i the
/// position of Frame(poses[i]), 0-based), in the least-squares sense over
/// all 3·N equations: f is the mean of R_i·t + p_i, and t solves the
/// centred equations (R_i − R̄)·t = −(p_i − p̄). Both setups solve the same
/// equations and differ only in which point is the tool.
///
/// The report: residual i is R_i·t + p_i − f (where the flange point lands
/// in pose i, less the fixed point); noise is sqrt(Σ|residual|² / (3N − 6)).
/// The sigmas come from a model of the teaching noise: pose i's error is a
/// position error δp (variance positionNoise² per coordinate) plus a small
/// turn δθ (angleNoiseDegrees² per axis), so its equations' error has the
/// covariance positionNoise²·I + angle²·(|t|²·I − w·wᵀ), w = R_i·t. Both
/// variances are estimated from the residuals, unbiased under the least
/// squares' hat matrix (Σ|r_i|² and Σ r_iᵀ·(|t|²·I − w·wᵀ)·r_i against their
/// expectations), and carried through the solution's linear dependence on
/// the errors. condition is sqrt(largest / smallest eigenvalue of M) with M =
/// Σ (R_i − R̄)ᵀ(R_i − R̄). The spread about an eigenvector of M with
/// eigenvalue λ is 2·asin(sqrt(λ / N)) in degrees: the turn between two
/// poses that would determine that direction as well (for two poses it is
/// their relative turn, seen perpendicular to the direction). A direction
/// whose spread is below options.undeterminedSpreadDegrees is undetermined:
/// the fit names it and gives no answer (the values then hold the solution
/// without a component along it, the sigmas are infinite); below
/// options.poorSpreadDegrees it answers with kPoorlyDetermined. The
/// leave-one-out errors refit without each pose in turn.
///
/// Fewer than 4 poses give kTooFewMeasurements, a non-finite pose value
/// kNonFiniteInput, a non-finite result kNonFiniteResult, each with no
/// answer. Reports nothing; does not change or replace
/// ToolPointFromFourPoses.
ToolPointFit ToolPointFromPoses(const std::vector<Pose>& poses,
                                ToolPointSetup setup = ToolPointSetup::kPointFixedInSpace,
                                const FitOptions& options = FitOptions());

}  // namespace vantrel
