#include "operations/best_fit.h"

#include <cmath>

#include "operations/caveats.h"
#include "operations/value_range.h"
#include "points/point_transform.h"
#include "solvers/best_fit_report.h"
#include "solvers/closed_form_fit.h"
#include "solvers/pair_fit.h"

namespace vantrel {
namespace operations {
namespace {

bool CountsAndThresholdAreSound(FitMethod method, const std::vector<PointValues>& reference,
                                const std::vector<PointValues>& measured, double threshold) {
  if (reference.size() != measured.size() || reference.size() < FewestPairs(method)) return false;
  if (reference.size() > 100000000u) return false;
  return std::isfinite(threshold) && threshold >= 0.0;
}

bool PointsAreFinite(const std::vector<PointValues>& reference, const std::vector<PointValues>& measured) {
  for (std::size_t k = 0; k < reference.size(); ++k) {
    if (!AllFinite(reference[k]) || !AllFinite(measured[k])) return false;
  }
  return true;
}

// False, with the report naming the first pair (its row) with a coordinate
// beyond 1e150, where squares inside the fit overflow.
bool PairsModerate(const std::vector<PointValues>& reference, const std::vector<PointValues>& measured,
                   ReportCollection& reports) {
  for (std::size_t k = 0; k < reference.size(); ++k) {
    const bool referenceModerate = CoordinatesModerate(reference[k].data(), 3);
    if (referenceModerate && CoordinatesModerate(measured[k].data(), 3)) continue;
    reports.Take();  // the fits' own reports come from the overflow
    reports.SetRow(static_cast<long>(k));
    reports.Add(PointCoordinateTooLarge(referenceModerate ? "measured" : "reference").german);
    reports.SetRow(-1);
    return false;
  }
  return true;
}

}  // namespace

unsigned FewestPairs(FitMethod method) { return method == FitMethod::kClosedForm ? 3u : 4u; }

BestFitResult BestFit(FitMethod method, const std::vector<PointValues>& referenceValues,
                      const std::vector<PointValues>& measuredValues, double threshold, bool keepLibraryText) {
  BestFitResult result;
  if (!CountsAndThresholdAreSound(method, referenceValues, measuredValues, threshold)) return result;
  ReportCollection reports(keepLibraryText);
  const unsigned count = static_cast<unsigned>(referenceValues.size());
  // 1-based arrays: element 0 is never read.
  std::vector<Point> reference(count + 1), measured(count + 1);
  for (unsigned k = 1; k <= count; ++k) {
    reference[k] = ToPoint(referenceValues[k - 1]);
    measured[k] = ToPoint(measuredValues[k - 1]);
  }

  Pose optimum;
  const bool optimumNotUnique = ClosedFormFit(count, reference.data(), measured.data(), &optimum) != 0;
  result.optimumRms = RootMeanSquareDistance(count, reference.data(), measured.data(), optimum);
  // The optimum's own figures, from its rotation and translation.
  const vantrel::BestFitResult closed = ClosedFormBestFit(std::vector<Point>(reference.begin() + 1, reference.end()),
                                                          std::vector<Point>(measured.begin() + 1, measured.end()));
  const bool closedFigures = closed.figures.residuals.size() == count && std::isfinite(closed.figures.rms);
  if (closedFigures) result.optimumRms = closed.figures.rms;
  for (FitCaveat caveat : closed.caveats) result.mirroredSets = result.mirroredSets || caveat == FitCaveat::kMirroredSets;

  Pose pose;
  bool libraryJudgedBeyond = false;
  if (method == FitMethod::kClosedForm) {
    pose = optimum;
    result.spansNoPlane = optimumNotUnique;
  } else {
    const PairFit fit = FitPointPairs(count, reference.data(), measured.data(), threshold);
    pose = fit.pose;
    result.libraryText = reports.ConsoleText();
    libraryJudgedBeyond = fit.verdict != 0;
    result.degenerateStart = fit.indicator != 0;
    result.startSkippedFirstPair = fit.startShifted;
    result.spansNoPlane = result.degenerateStart || result.startSkippedFirstPair;
  }
  result.pose = FromPose(pose);
  result.rms = RootMeanSquareDistance(count, reference.data(), measured.data(), pose);
  if (method == FitMethod::kClosedForm && closedFigures) result.rms = closed.figures.rms;

  result.before.resize(count);
  result.after.resize(count);
  result.withinThreshold = !libraryJudgedBeyond;
  for (unsigned k = 1; k <= count; ++k) {
    result.before[k - 1] = Distance(reference[k], measured[k]);
    result.after[k - 1] = method == FitMethod::kClosedForm && closedFigures
                              ? closed.figures.residuals[k - 1].length
                              : Distance(reference[k], TransformPoint(pose, measured[k]));
    // Every pair as given counts, also one the four-pair start skipped.
    if (!(result.after[k - 1] <= threshold)) result.withinThreshold = false;
  }
  if (!PointsAreFinite(referenceValues, measuredValues)) {
    result.status = Status::kBadArgument;
  } else if (!PairsModerate(referenceValues, measuredValues, reports)) {
    result.status = Status::kNoAnswer;
  } else if (!AllFinite(result.pose)) {
    reports.Add(kNoTransformation);
    result.status = Status::kNoAnswer;
  } else {
    if (!result.withinThreshold) reports.Add(kPairBeyondThreshold);
    if (result.spansNoPlane) reports.Add(method == FitMethod::kClosedForm ? kOptimumNotUnique : kPointsSpanNoPlane);
    if (result.mirroredSets) reports.Add(kMirroredSets);
    result.status = reports.Empty() ? Status::kAnswered : Status::kCaveat;
  }
  result.reports = reports.Take();
  return result;
}

}  // namespace operations
}  // namespace vantrel
