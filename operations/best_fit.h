#pragma once

#include <string>
#include <vector>

#include "operations/fit_method.h"
#include "operations/report.h"
#include "operations/status.h"
#include "operations/values.h"

namespace vantrel {
namespace operations {

/// A best fit of point pairs and its evaluation.
struct BestFitResult {
  PoseValues pose{};                    ///< Maps the measured points onto the reference points.
  std::vector<double> before;           ///< Distance of each pair before the fit.
  std::vector<double> after;            ///< Distance of each pair after the fit.
  double rms = 0.0;                     ///< Root mean square of `after`.
  double optimumRms = 0.0;              ///< The same for the least-squares optimum.
  bool withinThreshold = false;         ///< Every pair within the threshold after the fit.
  bool degenerateStart = false;         ///< The library's start triples stayed degenerate.
  bool startSkippedFirstPair = false;   ///< The library's start used pairs 2 to 4.
  bool spansNoPlane = false;            ///< The pairs span no plane (the optimum is not unique).
  /// The second set matches the first better as a mirror image (report 676).
  bool mirroredSets = false;
  Status status = Status::kBadArgument; ///< What the operation gave.
  Reports reports;                      ///< The reports made during the call.
  std::string libraryText;              ///< The library fit's own distance report (more than four pairs).

  // The report of the fit (solvers/best_fit_report.h) at the transformation
  // returned, over the pairs counted (not left out, with a positive weight).
  /// Per pair: the transformed measured point less the reference point.
  std::vector<PointValues> residuals;
  /// Per pair: whether it counted in the fit (false for a pair left out or of weight 0).
  std::vector<bool> counted;
  /// Per pair: its distance under the fit of the other pairs counted (NaN where
  /// those do not determine it); for a pair not counted, its distance after.
  std::vector<double> leaveOneOut;
  double max = 0.0;                     ///< The largest distance after over the pairs counted.
  PointValues translationSigma{};       ///< 1σ of X, Y, Z.
  PointValues angleSigma{};             ///< 1σ of A, B, C in degrees (infinite near B = ±90).
  PointValues turnSigma{};              ///< 1σ of the turn about the fitted frame's x, y, z axes, degrees.
  double condition = 0.0;               ///< The condition of the turn's normal matrix (infinite when undetermined).
  double weakestSpreadDegrees = 0.0;    ///< The spread of the measured points about the weakest axis.
  /// The axes about which the pairs leave the turn free (unit vectors in the
  /// measured points' coordinates); empty when there are none.
  std::vector<PointValues> undetermined;
  /// Whether the spread is below the poor-spread threshold (report 680).
  bool poorlyDetermined = false;
};

/// Which pairs a best fit counts, and how much each counts.
struct PairChoice {
  /// One weight per pair (finite, at least 0, not all 0), or empty for 1
  /// everywhere. Only the closed form takes weights other than 1.
  std::vector<double> weights;
  /// The 0-based indices of pairs left out of the fit (reported as predictions).
  std::vector<std::size_t> leftOut;
};

/// The spread (degrees) below which a best fit counts as poorly determined
/// unless the caller says otherwise: 0, no such caveat, so that a fit keeps
/// the reports it always gave; 15 is the tool point's default.
constexpr double kDefaultBestFitPoorSpreadDegrees = 0.0;

/// The fewest pairs a method takes: 4 for the library's fit, 3 for the closed form.
unsigned FewestPairs(FitMethod method);

/// The rigid transformation that maps measured[k] onto reference[k]. The
/// library's fit is FitPointPairs, the closed form ClosedFormFit;
/// the optimum is formed in both cases for optimumRms. optimumRms, and for
/// the closed form its distances after and rms, come from the optimum's
/// rotation and translation (ClosedFormBestFit), not from its pose, which
/// near B = ±90 turns the rotation. Sets that are mirror images of each other
/// add report 676. A pair counts as within
/// the threshold only when its distance after is at most the threshold (a
/// not-a-number distance is beyond). Caveats: a pair beyond the threshold
/// (report 605), pairs that span no plane (601; 604 for the closed form). No
/// answer when the pose is not finite or the rms is not a number, as sums
/// beyond the largest double leave it (603), or when a coordinate lies beyond
/// 1e150, where squares inside the fit overflow (662, with the pair's row).
/// Bad argument: a point value that
/// is not finite (the values are still those of the solvers); and, with
/// nothing computed, fewer pairs than FewestPairs, sets of different sizes, a
/// threshold that is not finite or negative. keepLibraryText: keep the
/// library fit's distance report in libraryText; otherwise it is not built.
BestFitResult BestFit(FitMethod method, const std::vector<PointValues>& reference,
                      const std::vector<PointValues>& measured, double threshold, bool keepLibraryText = false);

/// BestFit with weights and pairs left out; the overload above is this one
/// with an empty choice and the default spread. With an empty choice the
/// pose, distances and rms are those of the fit of all pairs. Otherwise the library's fit runs
/// over the pairs counted only, the closed form weighs them; rms and
/// optimumRms are then sqrt(Σ w·d² / Σ w) over the pairs counted, and only
/// those are judged against the threshold. A spread of the measured points
/// below poorSpreadDegrees adds report 680 (a caveat) unless the pairs span
/// no plane. Bad argument, with nothing computed, beyond BestFit's: weights
/// of another count, a weight negative or not finite, weights other than 1
/// for the library's fit, a left-out index beyond the pairs, fewer pairs
/// counted than FewestPairs, a poorSpreadDegrees negative or not finite.
BestFitResult BestFit(FitMethod method, const std::vector<PointValues>& reference,
                      const std::vector<PointValues>& measured, double threshold, const PairChoice& choice,
                      double poorSpreadDegrees = kDefaultBestFitPoorSpreadDegrees, bool keepLibraryText = false);

/// Why a choice of pairs is refused, or nullptr when it is sound: one English
/// sentence for the interfaces' messages.
const char* PairChoiceFault(FitMethod method, std::size_t pairCount, const PairChoice& choice);

}  // namespace operations
}  // namespace vantrel
