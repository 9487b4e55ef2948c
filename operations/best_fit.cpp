/*
 * Fits measured points onto reference points by one of two methods and evaluates the result pair
 * by pair. Arguments that would break the indexing or the counts are refused first, with nothing
 * computed. The least-squares optimum is then formed for both methods, the pose is chosen, and
 * distances, figures and flags are derived from it. The status comes last: points that are not
 * finite or too large are detected after the solvers have run, so their values are still returned.
 * Pairs left out or of weight 0 stay in the per-pair lists, so an index means the same pair in
 * input and output.
 */
#include "operations/best_fit.h"

#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "operations/caveats.h"
#include "operations/value_range.h"
#include "points/point_transform.h"
#include "solvers/best_fit_report.h"
#include "solvers/closed_form_fit.h"
#include "solvers/pair_fit.h"

namespace vantrel {
namespace operations {
namespace {

// Run before anything is indexed: later loops take their bound from the reference list alone and
// read the measured list with it.
bool CountsAndThresholdAreSound(FitMethod method, const std::vector<PointValues>& reference,
                                const std::vector<PointValues>& measured, double threshold) {
  if (reference.size() != measured.size() || reference.size() < FewestPairs(method)) return false;
  // The cap keeps the count, and the count plus one used for the 1-based arrays, well within an
  // unsigned.
  if (reference.size() > 100000000u) return false;
  return std::isfinite(threshold) && threshold >= 0.0;
}

// Needs lists of equal size, since the reference list sets the loop's bound.
bool PointsAreFinite(const std::vector<PointValues>& reference, const std::vector<PointValues>& measured) {
  for (std::size_t k = 0; k < reference.size(); ++k) {
    if (!AllFinite(reference[k]) || !AllFinite(measured[k])) return false;
  }
  return true;
}

// The points of a 1-based array, 0-based as the report routines take them;
// made for each call, so that long lists are not held twice meanwhile.
std::vector<Point> ZeroBased(const std::vector<Point>& oneBased) {
  // The array must hold at least its unused element 0, or begin() + 1 would pass the end.
  return std::vector<Point>(oneBased.begin() + 1, oneBased.end());
}

PointValues Values(const std::array<double, 3>& v) { return {v[0], v[1], v[2]}; }

// The report's figures in the operation's result; the maximum over the
// pairs counted.
void FillReport(const vantrel::BestFitResult& report, bool figures, const std::vector<bool>& counted,
                BestFitResult* result) {
  // Needs result->after filled for all pairs. Without figures the residuals and leave-one-out
  // values stay NaN, while the maximum is still formed.
  const std::size_t count = counted.size();
  result->counted = counted;
  result->residuals.assign(count, NotANumber<3>());
  result->leaveOneOut.assign(count, std::numeric_limits<double>::quiet_NaN());
  result->max = 0.0;
  for (std::size_t k = 0; k < count; ++k) {
    // fmax passes over a NaN, so an undefined distance does not show up in the maximum; the
    // threshold test is what catches it.
    if (counted[k]) result->max = std::fmax(result->max, result->after[k]);
    if (!figures) continue;
    result->residuals[k] = Values(report.figures.residuals[k].vector);
    result->leaveOneOut[k] = report.figures.residuals[k].leaveOneOut;
  }
  result->translationSigma = Values(report.translationSigma);
  result->angleSigma = Values(report.angleSigma);
  result->turnSigma = Values(report.turnSigma);
  result->condition = report.figures.condition;
  result->weakestSpreadDegrees = report.figures.weakestSpreadDegrees;
  for (const auto& axis : report.undeterminedAxes) result->undetermined.push_back(Values(axis));
}

// False, with the report naming the first pair (its row) with a coordinate
// beyond 1e150, where squares inside the fit overflow.
bool PairsModerate(const std::vector<PointValues>& reference, const std::vector<PointValues>& measured,
                   ReportCollection& reports) {
  for (std::size_t k = 0; k < reference.size(); ++k) {
    // When both points of a pair are too large, the reference is the one named.
    const bool referenceModerate = CoordinatesModerate(reference[k].data(), 3);
    if (referenceModerate && CoordinatesModerate(measured[k].data(), 3)) continue;
    reports.Take();  // the fits' own reports come from the overflow
    reports.SetRow(static_cast<long>(k));
    reports.Add(PointCoordinateTooLarge(referenceModerate ? "measured" : "reference").german);
    // Puts the row back so that it applies to this one report.
    reports.SetRow(-1);
    return false;
  }
  return true;
}

}  // namespace

unsigned FewestPairs(FitMethod method) { return method == FitMethod::kClosedForm ? 3u : 4u; }

BestFitResult BestFit(FitMethod method, const std::vector<PointValues>& referenceValues,
                      const std::vector<PointValues>& measuredValues, double threshold, bool keepLibraryText) {
  return BestFit(method, referenceValues, measuredValues, threshold, PairChoice(), kDefaultBestFitPoorSpreadDegrees,
                 keepLibraryText);
}

// The tests build on each other: sizes and indices are proved before they are used, and the first
// fault found is the one returned.
const char* PairChoiceFault(FitMethod method, std::size_t pairCount, const PairChoice& choice) {
  if (!choice.weights.empty()) {
    if (choice.weights.size() != pairCount) return "there must be one weight per pair";
    for (double w : choice.weights) {
      if (std::isnan(w)) return "a weight is not a number";
      // Tested before the sign, so minus infinity is called infinite, not negative.
      if (!std::isfinite(w)) return "a weight is infinite";
      if (w < 0.0) return "a weight is negative";
    }
    if (method == FitMethod::kLibrary) {
      for (double w : choice.weights) {
        // An exact comparison, so weight 0 is refused here too; for this method a pair is dropped
        // through leftOut.
        if (w != 1.0) return "the library's fit takes no weights; use the closed form";
      }
    }
  }
  for (std::size_t index : choice.leftOut) {
    if (index >= pairCount) return "a pair left out is not one of the pairs";
  }
  std::vector<bool> left(pairCount, false);
  // Flags make a repeated index harmless: leaving out 2 and 2 of five pairs keeps four.
  for (std::size_t index : choice.leftOut) left[index] = true;
  std::size_t kept = 0, counted = 0;
  for (std::size_t k = 0; k < pairCount; ++k) {
    if (left[k]) continue;
    ++kept;
    if (choice.weights.empty() || choice.weights[k] > 0.0) ++counted;
  }
  // With all pairs left out, kept is 0 and the next test answers instead.
  if (kept > 0 && counted == 0) return "the weights of the pairs kept are all zero";
  // Five pairs with two left out give 3 counted: enough for the closed form, one short for the
  // library's fit.
  if (counted < FewestPairs(method)) return "too few pairs are left to fit";
  return nullptr;
}

BestFitResult BestFit(FitMethod method, const std::vector<PointValues>& referenceValues,
                      const std::vector<PointValues>& measuredValues, double threshold, const PairChoice& choice,
                      double poorSpreadDegrees, bool keepLibraryText) {
  // The status starts as a bad argument, so the early returns below need not set it.
  BestFitResult result;
  if (!CountsAndThresholdAreSound(method, referenceValues, measuredValues, threshold)) return result;
  if (!std::isfinite(poorSpreadDegrees) || poorSpreadDegrees < 0.0) return result;
  if (PairChoiceFault(method, referenceValues.size(), choice) != nullptr) return result;
  // Created before the solvers run, so that it gathers their reports as well as those added here.
  ReportCollection reports(keepLibraryText);
  const unsigned count = static_cast<unsigned>(referenceValues.size());
  std::vector<bool> counted(count, true);
  for (std::size_t index : choice.leftOut) counted[index] = false;
  for (unsigned k = 0; k < count && !choice.weights.empty(); ++k) counted[k] = counted[k] && choice.weights[k] > 0.0;
  // 1-based arrays: element 0 is never read.
  std::vector<Point> reference(count + 1), measured(count + 1);
  for (unsigned k = 1; k <= count; ++k) {
    reference[k] = ToPoint(referenceValues[k - 1]);
    measured[k] = ToPoint(measuredValues[k - 1]);
  }
  // The pairs counted, 1-based too: all of them without a choice.
  const bool chosen = !choice.weights.empty() || !choice.leftOut.empty();
  std::vector<Point> subsetReference, subsetMeasured;
  if (chosen) {
    // One unused element in front keeps the subset 1-based. With index 1 of five pairs left out,
    // pairs 0, 2, 3 and 4 land at 1 to 4.
    subsetReference.resize(1);
    subsetMeasured.resize(1);
    for (unsigned k = 1; k <= count; ++k) {
      if (!counted[k - 1]) continue;
      subsetReference.push_back(reference[k]);
      subsetMeasured.push_back(measured[k]);
    }
  }
  // These point into the vectors above, which must not be resized from here on.
  const Point* fittedReference = chosen ? subsetReference.data() : reference.data();
  const Point* fittedMeasured = chosen ? subsetMeasured.data() : measured.data();
  const unsigned subsetCount = chosen ? static_cast<unsigned>(subsetReference.size() - 1) : count;
  PairSelection selection;
  // The selection goes with the full lists, not the subset, so the figures it yields line up with
  // the caller's indices.
  selection.weights = choice.weights;
  selection.leftOut = choice.leftOut;

  Pose optimum;
  // This fit gets the counted pairs but no weights; the weights enter through the selection.
  const bool optimumNotUnique = ClosedFormFit(subsetCount, fittedReference, fittedMeasured, &optimum) != 0;
  // A first value, replaced below when the closed form delivers usable figures.
  result.optimumRms = RootMeanSquareDistance(subsetCount, fittedReference, fittedMeasured, optimum);
  // The optimum's own figures, from its rotation and translation.
  vantrel::BestFitResult closed = ClosedFormBestFit(ZeroBased(reference), ZeroBased(measured), selection);
  // Guards each later read of the closed form's residuals. It is settled now because closed is
  // moved from or emptied further down.
  const bool closedFigures = closed.figures.residuals.size() == count && std::isfinite(closed.figures.rms);
  if (closedFigures) result.optimumRms = closed.figures.rms;
  for (FitCaveat caveat : closed.caveats) result.mirroredSets = result.mirroredSets || caveat == FitCaveat::kMirroredSets;

  Pose pose;
  bool libraryJudgedBeyond = false;
  if (method == FitMethod::kClosedForm) {
    // With a choice the weighted pose is wanted; if its figures are unusable, the unweighted
    // optimum of the counted pairs stands in.
    pose = chosen && closedFigures ? closed.pose : optimum;
    result.spansNoPlane = optimumNotUnique;
  } else {
    const PairFit fit = FitPointPairs(subsetCount, fittedReference, fittedMeasured, threshold);
    pose = fit.pose;
    result.libraryText = reports.ConsoleText();
    libraryJudgedBeyond = fit.verdict != 0;
    result.degenerateStart = fit.indicator != 0;
    result.startSkippedFirstPair = fit.startShifted;
    result.spansNoPlane = result.degenerateStart || result.startSkippedFirstPair;
  }
  result.pose = FromPose(pose);
  // The report at the pose returned: the closed form's own, or that of the
  // library's pose. The leave-one-out fits do not depend on the pose, so the
  // library's report takes the closed form's (its figures let go first).
  vantrel::BestFitResult report;
  if (method == FitMethod::kClosedForm) {
    // closed must not be read after this; report holds its contents.
    report = std::move(closed);
  } else {
    std::vector<double> leaveOneOut(count, std::numeric_limits<double>::quiet_NaN());
    // Copied out before closed is emptied, so that two full sets of figures are not held at once.
    for (unsigned k = 0; k < count && closedFigures; ++k) leaveOneOut[k] = closed.figures.residuals[k].leaveOneOut;
    closed = vantrel::BestFitResult();
    report = BestFitReportAt(pose, ZeroBased(reference), ZeroBased(measured), selection, FitOptions(), false);
    for (unsigned k = 0; k < count && report.figures.residuals.size() == count; ++k) {
      // Pairs not counted keep the value the report gave them.
      if (counted[k]) report.figures.residuals[k].leaveOneOut = leaveOneOut[k];
    }
  }
  const bool reportFigures = report.figures.residuals.size() == count;
  if (!chosen) {
    result.rms = RootMeanSquareDistance(count, reference.data(), measured.data(), pose);
    if (method == FitMethod::kClosedForm && closedFigures) result.rms = report.figures.rms;
  } else {
    // A NaN here leads to no answer in the status chain below.
    result.rms = reportFigures ? report.figures.rms : std::numeric_limits<double>::quiet_NaN();
  }

  result.before.resize(count);
  result.after.resize(count);
  // Starts from the library's own verdict; the loop can withdraw it but not restore it.
  result.withinThreshold = !libraryJudgedBeyond;
  for (unsigned k = 1; k <= count; ++k) {
    result.before[k - 1] = Distance(reference[k], measured[k]);
    result.after[k - 1] = method == FitMethod::kClosedForm && closedFigures
                              ? report.figures.residuals[k - 1].length
                              : Distance(reference[k], TransformPoint(pose, measured[k]));
    // Every pair counted, also one the four-pair start skipped.
    if (counted[k - 1] && !(result.after[k - 1] <= threshold)) result.withinThreshold = false;
  }
  // Has to follow the loop above, which fills the distances it takes the maximum from.
  FillReport(report, reportFigures, counted, &result);
  // Weak spread is flagged only where no stronger finding, such as a free axis, already covers it.
  result.poorlyDetermined = reportFigures && !result.spansNoPlane && result.undetermined.empty() &&
                            result.weakestSpreadDegrees < poorSpreadDegrees;
  // Comes first because the size and pose tests after it presume finite input.
  if (!PointsAreFinite(referenceValues, measuredValues)) {
    result.status = Status::kBadArgument;
  } else if (!PairsModerate(referenceValues, measuredValues, reports)) {
    result.status = Status::kNoAnswer;
  } else if (!AllFinite(result.pose) || std::isnan(result.rms)) {
    // Sums beyond the largest double leave no figure to judge the fit by.
    reports.Add(kNoTransformation);
    result.status = Status::kNoAnswer;
  } else {
    if (!result.withinThreshold) reports.Add(kPairBeyondThreshold);
    // The same flag has two texts: a non-unique optimum for the closed form, a degenerate or
    // shifted start for the library.
    if (result.spansNoPlane) reports.Add(method == FitMethod::kClosedForm ? kOptimumNotUnique : kPointsSpanNoPlane);
    if (result.mirroredSets) reports.Add(kMirroredSets);
    if (result.poorlyDetermined) reports.Add(kPairsPoorlyDetermined);
    // Reports the solvers made count as well, so a fit with no flag set here can still end as a
    // caveat.
    result.status = reports.Empty() ? Status::kAnswered : Status::kCaveat;
  }
  result.reports = reports.Take();
  return result;
}

}  // namespace operations
}  // namespace vantrel
