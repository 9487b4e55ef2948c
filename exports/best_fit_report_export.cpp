/*
 * Fits measured points to reference points and reports the pose together with detailed quality
 * figures. Optional weights and a list of left-out pairs are gathered into a PairChoice, which
 * BestFit receives with the points, the threshold and the spread limit. Every argument check comes
 * before the fit, and a refusal returns before the first output is written. Afterwards the pose,
 * the figures and the optional rows per point are filled, with not-a-number where a missing answer
 * leaves nothing to report.
 */
#include <cmath>
#include <limits>
#include <vector>

#include "exports/best_fit_report_export.h"
#include "exports/fit_rows_export.h"
#include "exports/operation_export.h"
#include "exports/vantrel.h"
#include "operations/best_fit.h"

namespace ops = vantrel::operations;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The figures of a best fit, NaN where no answer leaves them without
// meaning; the condition, the spread, the undetermined axes and the count of
// pairs explain a refusal and are written with it.
void WriteFigures(const ops::BestFitResult& r, double* figures) {
  const bool answered = r.status != ops::Status::kNoAnswer;
  std::size_t counted = 0;
  // Counts the pairs flagged true in r.counted: flags of true, false, true give 2.
  for (bool c : r.counted) counted += c ? 1 : 0;
  figures[vantrel::kBestFitRms] = answered ? r.rms : kNaN;
  figures[vantrel::kBestFitOptimumRms] = answered ? r.optimumRms : kNaN;
  figures[vantrel::kBestFitMax] = answered ? r.max : kNaN;
  figures[vantrel::kBestFitCondition] = r.condition;
  figures[vantrel::kBestFitSpread] = r.weakestSpreadDegrees;
  // The three groups lie side by side, so i = 0 writes indexes 5, 8 and 11, and i = 2 writes 7, 10
  // and 13. The enum offsets must stay three apart or the groups overwrite each other.
  for (std::size_t i = 0; i < 3; ++i) {
    figures[vantrel::kBestFitTranslationSigma + i] = answered ? r.translationSigma[i] : kNaN;
    figures[vantrel::kBestFitAngleSigma + i] = answered ? r.angleSigma[i] : kNaN;
    figures[vantrel::kBestFitTurnSigma + i] = answered ? r.turnSigma[i] : kNaN;
  }
  figures[vantrel::kBestFitUndeterminedCount] = static_cast<double>(r.undetermined.size());
  figures[vantrel::kBestFitPairsCounted] = static_cast<double>(counted);
  // The verdict has three states: 1 for within the threshold, 0 for beyond it, and not-a-number
  // when there was no fit to judge.
  figures[vantrel::kBestFitWithinThreshold] = answered ? (r.withinThreshold ? 1.0 : 0.0) : kNaN;
}

}  // namespace

extern "C" VANTREL_API int VANTREL_CALL VantrelBestFitReport(int method, int count, const double* measured,
                                                             const double* reference, const double* weights,
                                                             int leftOutCount, const int* leftOut, double threshold,
                                                             double poorSpreadDegrees, double* pose, double* figures,
                                                             double* residuals, double* leaveOneOut,
                                                             double* undetermined) {
  return vantrel::RunOperationExport("VantrelBestFitReport", [&] {
    // Only the pointers that are needed in every call are checked here. Null weights, residuals,
    // leaveOneOut and undetermined are accepted, and leftOut is checked further down, once its
    // count is known.
    if (vantrel::NullArgument("VantrelBestFitReport", {measured, reference, pose, figures})) {
      return ops::Status::kBadArgument;
    }
    if (method != 0 && method != 1) return vantrel::RefuseArgument("VantrelBestFitReport", "method");
    if (count < 0 || count > vantrel::kMostBestFitPairs) return vantrel::RefuseArgument("VantrelBestFitReport", "count");
    // This relies on count having been checked just above. A count of 0 passes both checks and
    // then allows only a leftOutCount of 0.
    if (leftOutCount < 0 || leftOutCount > count) return vantrel::RefuseArgument("VantrelBestFitReport", "leftOutCount");
    if (leftOutCount > 0 && vantrel::NullArgument("VantrelBestFitReport", {leftOut})) return ops::Status::kBadArgument;
    const ops::FitMethod fitMethod = method == 1 ? ops::FitMethod::kClosedForm : ops::FitMethod::kLibrary;
    const std::size_t n = static_cast<std::size_t>(count);
    ops::PairChoice choice;
    // With null weights, choice.weights stays empty; otherwise the caller must supply one weight
    // for each pair, left-out pairs included.
    if (weights != nullptr) choice.weights.assign(weights, weights + n);
    for (int i = 0; i < leftOutCount; ++i) {
      // The indexes are zero-based: with count = 5, 0 to 4 are accepted and 5 is refused. A
      // repeated index is passed on as often as it appears.
      if (leftOut[i] < 0 || leftOut[i] >= count) return vantrel::RefuseArgument("VantrelBestFitReport", "leftOut");
      choice.leftOut.push_back(static_cast<std::size_t>(leftOut[i]));
    }
    std::vector<ops::PointValues> referenceValues(n), measuredValues(n);
    for (std::size_t k = 0; k < n; ++k) {
      referenceValues[k] = vantrel::ReadValues<3>(reference + 3 * k);
      measuredValues[k] = vantrel::ReadValues<3>(measured + 3 * k);
    }
    // BestFit takes the reference points before the measured ones, the reverse of this function's
    // parameters. Both lists have the same type, so the compiler would not catch a swap.
    const ops::BestFitResult r =
        ops::BestFit(fitMethod, referenceValues, measuredValues, threshold, choice, poorSpreadDegrees);
    if (r.status == ops::Status::kBadArgument) return vantrel::Refused("VantrelBestFitReport", r.reports);
    vantrel::ReportToHost(r.reports);
    const bool answered = r.status != ops::Status::kNoAnswer;
    vantrel::WriteForStatus(r.status, r.pose, pose);
    WriteFigures(r, figures);
    // There are n rows, one for each pair passed in, so row k belongs to input pair k. The
    // distances in r.after become the fourth value of each residual row.
    vantrel::WriteFitRows(answered, n, r.residuals, r.after, r.leaveOneOut, r.undetermined, residuals, leaveOneOut,
                          undetermined);
    return r.status;
  });
}
