/*
 * Fits a base to an origin and two lists of points, and hands back the pose with figures on how
 * good the fit is. The export checks pointers and counts, turns the flat arrays into point lists
 * and runs BaseFromManyPoints. After a refusal has been ruled out, it writes the base, then the
 * figures array, then the optional rows per point. No answer still fills the outputs: not-a-number
 * replaces the values that depend on a fit, while those that explain the failure stay.
 */
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "exports/fit_rows_export.h"
#include "exports/operation_export.h"
#include "exports/vantrel.h"
#include "operations/base_fit.h"

namespace ops = vantrel::operations;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The most points either list of VantrelBaseFromPointsReport takes.
constexpr int kMostBasePoints = 10000000;

// The layout of VantrelBaseFromPointsReport's figures array.
enum BaseFigure {
  kRms = 0,
  kMax = 1,
  kCondition = 2,
  kSpread = 3,
  kOriginSigma = 4,  // three values
  kAngleSigma = 7,   // three values
  kTurnSigma = 10,   // three values
  kSquareness = 13,
  kUndeterminedCount = 14,
};

std::vector<ops::PointValues> ReadPoints(int count, const double* values) {
  std::vector<ops::PointValues> points(static_cast<std::size_t>(count));
  // Point k takes values[3k] to values[3k + 2], so point 2 is read from indexes 6 to 8. The count
  // must already be checked, because a negative one would turn into a huge size in the cast above.
  for (std::size_t k = 0; k < points.size(); ++k) points[k] = vantrel::ReadValues<3>(values + 3 * k);
  return points;
}

// The figures of a base, NaN where no answer leaves them without meaning;
// the condition, the spread, the squareness and the undetermined axes
// explain a refusal and are written with it.
void WriteFigures(const ops::BaseFitResult& r, double* figures) {
  // A bad argument returns from the export before this is called, so here only kNoAnswer means
  // there is no fit.
  const bool answered = r.status != ops::Status::kNoAnswer;
  figures[kRms] = answered ? r.rms : kNaN;
  figures[kMax] = answered ? r.max : kNaN;
  figures[kCondition] = r.condition;
  figures[kSpread] = r.spreadDegrees;
  // Each group is three slots wide: i = 2 writes indexes 6, 9 and 12, the last just before
  // kSquareness at 13. With the count at index 14, the caller's array needs 15 doubles.
  for (std::size_t i = 0; i < 3; ++i) {
    figures[kOriginSigma + i] = answered ? r.originSigma[i] : kNaN;
    figures[kAngleSigma + i] = answered ? r.angleSigma[i] : kNaN;
    figures[kTurnSigma + i] = answered ? r.turnSigma[i] : kNaN;
  }
  figures[kSquareness] = r.squarenessDegrees;
  figures[kUndeterminedCount] = static_cast<double>(r.undetermined.size());
}

}  // namespace

extern "C" VANTREL_API int VANTREL_CALL VantrelBaseFromPointsReport(const double* origin, int onXCount,
                                                                    const double* onX, int inXYCount,
                                                                    const double* inXY, double poorSpreadDegrees,
                                                                    double squarenessDegrees, double* base,
                                                                    double* figures, double* residuals,
                                                                    double* leaveOneOut, double* undetermined) {
  return vantrel::RunOperationExport("VantrelBaseFromPointsReport", [&] {
    // The residuals, leaveOneOut and undetermined pointers are left out here on purpose:
    // WriteFitRows skips whichever of them is null.
    if (vantrel::NullArgument("VantrelBaseFromPointsReport", {origin, onX, inXY, base, figures})) {
      return ops::Status::kBadArgument;
    }
    if (onXCount < 1 || onXCount > kMostBasePoints) return vantrel::RefuseArgument("VantrelBaseFromPointsReport", "onXCount");
    if (inXYCount < 1 || inXYCount > kMostBasePoints) return vantrel::RefuseArgument("VantrelBaseFromPointsReport", "inXYCount");
    const ops::BaseFitResult r = ops::BaseFromManyPoints(vantrel::ReadValues<3>(origin), ReadPoints(onXCount, onX),
                                                         ReadPoints(inXYCount, inXY), poorSpreadDegrees,
                                                         squarenessDegrees);
    if (r.status == ops::Status::kBadArgument) return vantrel::Refused("VantrelBaseFromPointsReport", r.reports);
    vantrel::ReportToHost(r.reports);
    const bool answered = r.status != ops::Status::kNoAnswer;
    vantrel::WriteForStatus(r.status, r.base, base);
    WriteFigures(r, figures);
    // There is one row for each point of the two lists, and the origin is not counted. With 2
    // points in onX and 3 in inXY, that makes 5 rows, so residuals takes 20 doubles and
    // leaveOneOut takes 5.
    const std::size_t count = static_cast<std::size_t>(onXCount) + static_cast<std::size_t>(inXYCount);
    // WriteFitRows indexes the residuals up to count, so a result whose list has another length
    // gets not-a-number rows instead of being read.
    const bool withFigures = answered && r.residuals.size() == count;
    vantrel::WriteFitRows(withFigures, count, r.residuals, r.residualLengths, r.leaveOneOut, r.undetermined, residuals,
                          leaveOneOut, undetermined);
    return r.status;
  });
}
