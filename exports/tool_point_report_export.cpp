/*
 * Computes a tool point from flange poses and writes it together with the figures, residuals and
 * free directions that tell how far to trust it. The poses are copied into a vector, and a refused
 * argument returns before any output is touched. Without an answer, most outputs become NaN, while
 * those that explain the failure are still filled in.
 */
#include <cmath>
#include <limits>
#include <vector>

#include "exports/fit_rows_export.h"
#include "exports/operation_export.h"
#include "exports/tool_point_export.h"
#include "exports/vantrel.h"
#include "operations/tool_point.h"

namespace ops = vantrel::operations;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The figures of a tool point, NaN where no answer leaves them without
// meaning; the condition, the spread and the undetermined directions explain
// a refusal and are written with it.
void WriteFigures(const ops::ToolPointResult& r, double* figures) {
  // A caveat counts as answered. A bad argument does not get this far, as the caller has returned
  // by then.
  const bool answered = r.status != ops::Status::kNoAnswer;
  figures[vantrel::kFigureRms] = answered ? r.rms : kNaN;
  figures[vantrel::kFigureMax] = answered ? r.max : kNaN;
  figures[vantrel::kFigureCondition] = r.condition;
  figures[vantrel::kFigureSpread] = r.weakestSpreadDegrees;
  for (int i = 0; i < 3; ++i) {
    // Fills figures 4 to 6 here and 7 to 9 on the next line, one per coordinate x, y, z.
    figures[vantrel::kFigureToolSigma + i] = answered ? r.toolSigma[static_cast<std::size_t>(i)] : kNaN;
    figures[vantrel::kFigureFixedPointSigma + i] = answered ? r.fixedPointSigma[static_cast<std::size_t>(i)] : kNaN;
  }
  figures[vantrel::kFigureQuality] = answered ? r.quality : kNaN;
  // The figures array holds doubles only, so the count is stored as one: two directions give 2.0.
  figures[vantrel::kFigureUndeterminedCount] = static_cast<double>(r.undetermined.size());
}

}  // namespace

extern "C" VANTREL_API int VANTREL_CALL VantrelToolPointReport(int count, const double* flangePoses,
                                                               double poorSpreadDegrees, double* tool,
                                                               double* fixedPoint, double* figures,
                                                               double* residuals, double* leaveOneOut,
                                                               double* undetermined) {
  return vantrel::RunOperationExport("VantrelToolPointReport", [&] {
    // residuals, leaveOneOut and undetermined are not checked because the host may pass null for
    // each of them.
    if (vantrel::NullArgument("VantrelToolPointReport", {flangePoses, tool, fixedPoint, figures})) {
      return ops::Status::kBadArgument;
    }
    // Four poses are the fewest the method takes. The test also keeps a negative count from the
    // cast below.
    if (count < 4 || count > vantrel::kMostToolPointPoses) {
      return vantrel::RefuseArgument("VantrelToolPointReport", "count");
    }
    std::vector<ops::PoseValues> poses(static_cast<std::size_t>(count));
    // Poses lie six doubles apart: k = 3 starts at flangePoses[18].
    for (std::size_t k = 0; k < poses.size(); ++k) poses[k] = vantrel::ReadValues<6>(flangePoses + 6 * k);
    const ops::ToolPointResult r = ops::ToolPoint(poses, poorSpreadDegrees);
    if (r.status == ops::Status::kBadArgument) return vantrel::Refused("VantrelToolPointReport", r.reports);
    vantrel::ReportToHost(r.reports);
    const bool answered = r.status != ops::Status::kNoAnswer;
    vantrel::WriteForStatus(r.status, r.tool, tool);
    vantrel::WriteForStatus(r.status, r.fixedPoint, fixedPoint);
    WriteFigures(r, figures);
    // The row count comes from the input poses, not from the result's vectors, and the
    // undetermined directions are passed even without an answer.
    vantrel::WriteFitRows(answered, poses.size(), r.residuals, r.residualLengths, r.leaveOneOut, r.undetermined,
                          residuals, leaveOneOut, undetermined);
    return r.status;
  });
}
