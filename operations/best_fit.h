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
};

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
/// answer when the pose is not finite (603) or a coordinate lies beyond
/// 1e150, where squares inside the fit overflow (662, with the pair's row).
/// Bad argument: a point value that
/// is not finite (the values are still those of the solvers); and, with
/// nothing computed, fewer pairs than FewestPairs, sets of different sizes, a
/// threshold that is not finite or negative. keepLibraryText: keep the
/// library fit's distance report in libraryText; otherwise it is not built.
BestFitResult BestFit(FitMethod method, const std::vector<PointValues>& reference,
                      const std::vector<PointValues>& measured, double threshold, bool keepLibraryText = false);

}  // namespace operations
}  // namespace vantrel
