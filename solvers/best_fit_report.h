#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "frames/pose.h"
#include "points/point.h"
#include "solvers/fit_report.h"

namespace vantrel {

/// @file
/// The best fit between two point sets with weights and pairs left out, in
/// closed form, and the report of a best fit by either method.

/// Which pairs a best fit uses, and how much each counts.
struct PairSelection {
  /// One weight per pair (≥ 0, finite), or empty for weight 1 everywhere. A
  /// weight is the inverse of the pair's relative variance: 4 counts a pair
  /// measured twice as precisely.
  std::vector<double> weights;
  /// The 0-based indices of the pairs left out of the fit; their residuals
  /// are still reported, as predictions.
  std::vector<size_t> leftOut;
};

/// What ClosedFormBestFit and BestFitReportAt give.
struct BestFitResult {
  /// Whether the values can be used; see FitStatus.
  FitStatus status = FitStatus::kNoAnswer;
  /// The caveats, each once, in the order of FitCaveat.
  std::vector<FitCaveat> caveats;
  /// The rotation R of the transformation, row by row: first[k] ≈ R·second[k]
  /// + translation.
  std::array<std::array<double, 3>, 3> rotation{};
  /// Its translation t.
  std::array<double, 3> translation{};
  /// R and t as a Pose, Pose(Frame) of them, for showing and passing on; the
  /// figures are computed from R and t themselves, not from this pose. Within
  /// about 0.009° of B = ±90 the conversion turns the rotation by up to about
  /// 1.1e-4 rad, so a caller that needs the optimum there keeps R and t.
  Pose pose;
  /// The 1σ of X, Y, Z (the translation).
  std::array<double, 3> translationSigma{};
  /// The 1σ of A, B, C in degrees (infinite for A and C near B = ±90).
  std::array<double, 3> angleSigma{};
  /// The 1σ of the turn about the fitted frame's own x, y and z axes, in
  /// degrees (finite at B = ±90 too).
  std::array<double, 3> turnSigma{};
  /// The undetermined turn axes, unit vectors in the coordinates of
  /// `second` (all points on one line: that line's direction).
  std::vector<std::array<double, 3>> undeterminedAxes;
  /// Residual k is R·second[k] + t − first[k]; see FitFigures.
  FitFigures figures;
};

/// The rigid transformation that minimises Σ w_k·|R·second[k] + t −
/// first[k]|² over the pairs used (both vectors 0-based, of equal length),
/// in closed form (the weighted quaternion method: centroids, cross
/// covariance, the eigenvector of the largest eigenvalue of its symmetric
/// 4×4 matrix), with the report of BestFitReportAt at that R and t.
///
/// Beyond BestFitReportAt's caveats: when the optimum is not unique (the two
/// largest eigenvalues agree to 1e-12 of the sets' spread) and the sets do
/// not lie on one line, the sets are mirror images of each other (a mirrored
/// regular tetrahedron, say): kMirroredSets and no answer. Sets of unequal
/// length give kBadSelection. Reports nothing.
BestFitResult ClosedFormBestFit(const std::vector<Point>& first, const std::vector<Point>& second,
                                const PairSelection& selection = PairSelection(),
                                const FitOptions& options = FitOptions());

/// The report of the transformation `pose` (from any fit, for example the
/// library's iterative one) over the pairs: residual k is Frame(pose)
/// applied to second[k], less first[k]; rms is sqrt(Σ w·d² / Σ w) and max
/// the largest d over the pairs used; noise is sqrt(Σ w·d² / (3n − 6)) for
/// the n used pairs with a positive weight; the sigmas are noise times the
/// square roots of the diagonals of the inverse normal matrix: for the turn
/// K⁻¹ with K = Σ w·(|s|²·I − s·sᵀ) over the second set centred on its
/// weighted centroid c, for the translation I/Σw + R·[c]×·K⁻¹·[c]×ᵀ·Rᵀ; the
/// angles' from the turn's through the derivative of A, B, C. condition is
/// sqrt(largest / smallest eigenvalue of K) and the spread atan of its
/// inverse in degrees (45 for a set that extends equally in all directions,
/// 0 for a line). The leave-one-out errors come from ClosedFormBestFit of
/// the other pairs used.
///
/// Spread below options.undeterminedSpreadDegrees: kUndetermined, the axis
/// named, no answer; below options.poorSpreadDegrees: kPoorlyDetermined.
/// Fewer than 3 pairs with a positive weight: kTooFewMeasurements, no
/// answer (3 pairs leave 3 degrees of freedom). A cross
/// covariance with a negative determinant while the sets extend in all
/// three directions by at least the poor spread: kMirroredSets. B within
/// 0.01 of ±90: kAnglesNearGimbalLock. A bad weight or left-out index:
/// kBadSelection, no answer; a non-finite point: kNonFiniteInput, no answer.
///
/// leaveOneOut false skips the leave-one-out fits (each residual's
/// leaveOneOut is then its length): they do not depend on the pose, so a
/// caller that has ClosedFormBestFit's of the same pairs can take those.
BestFitResult BestFitReportAt(const Pose& pose, const std::vector<Point>& first, const std::vector<Point>& second,
                              const PairSelection& selection = PairSelection(),
                              const FitOptions& options = FitOptions(), bool leaveOneOut = true);

}  // namespace vantrel
