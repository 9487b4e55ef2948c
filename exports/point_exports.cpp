/*
 * Offers three calculations on points and poses: a base from three points, a best fit between two
 * point lists, and a tool point from several flange poses. Each export checks its pointers, and
 * its count where it has one, then copies the flat input into typed values and calls the
 * operation. A refusal returns before any output is written; otherwise reports go out first and
 * the outputs follow the status, with not-a-number standing for no answer.
 */
#include <limits>
#include <vector>

#include "exports/operation_export.h"
#include "exports/tool_point_export.h"
#include "exports/vantrel.h"
#include "operations/base_from_points.h"
#include "operations/best_fit.h"
#include "operations/tool_point.h"

namespace ops = vantrel::operations;

extern "C" VANTREL_API int VANTREL_CALL VantrelBaseFromPoints(const double* origin, const double* onX,
                                                              const double* inXY, double* base) {
  return vantrel::RunOperationExport("VantrelBaseFromPoints", [&] {
    if (vantrel::NullArgument("VantrelBaseFromPoints", {origin, onX, inXY, base})) return ops::Status::kBadArgument;
    // All three points have the same type, so their order is what tells them apart: origin, point
    // on X, point in XY.
    const ops::BaseResult r = ops::BaseFromPoints(vantrel::ReadValues<3>(origin), vantrel::ReadValues<3>(onX),
                                                  vantrel::ReadValues<3>(inXY));
    if (r.status == ops::Status::kBadArgument) return vantrel::Refused("VantrelBaseFromPoints", r.reports);
    vantrel::ReportToHost(r.reports);
    vantrel::WriteForStatus(r.status, r.base, base);
    return r.status;
  });
}

extern "C" VANTREL_API int VANTREL_CALL VantrelBestFit(int method, int count, const double* measured,
                                                       const double* reference, double* pose, double* distancesAfter,
                                                       double* rms) {
  return vantrel::RunOperationExport("VantrelBestFit", [&] {
    // The distancesAfter pointer is not in this list because it may be null; the caller then gets
    // just the pose and the rms.
    if (vantrel::NullArgument("VantrelBestFit", {measured, reference, pose, rms})) return ops::Status::kBadArgument;
    if (method != 0 && method != 1) return vantrel::RefuseArgument("VantrelBestFit", "method");
    // The check comes before the vectors are sized, since a negative count would become a huge
    // size there. A count of 0 is let through and BestFit receives two empty lists.
    if (count < 0 || count > 10000000) return vantrel::RefuseArgument("VantrelBestFit", "count");
    const ops::FitMethod fitMethod = method == 1 ? ops::FitMethod::kClosedForm : ops::FitMethod::kLibrary;
    std::vector<ops::PointValues> referenceValues(static_cast<std::size_t>(count)), measuredValues(referenceValues.size());
    // Both arrays are read in step, so pair 2 comes from indexes 6 to 8 of each. The order of the
    // points is what pairs them.
    for (std::size_t k = 0; k < referenceValues.size(); ++k) {
      referenceValues[k] = vantrel::ReadValues<3>(reference + 3 * k);
      measuredValues[k] = vantrel::ReadValues<3>(measured + 3 * k);
    }
    // The threshold decides only the verdict, which the C function does not
    // give: the largest one leaves just a distance that is not finite beyond.
    const ops::BestFitResult r =
        ops::BestFit(fitMethod, referenceValues, measuredValues, std::numeric_limits<double>::max());
    if (r.status == ops::Status::kBadArgument) return vantrel::Refused("VantrelBestFit", r.reports);
    vantrel::ReportToHost(r.reports);
    const ops::Status status = r.status;
    vantrel::WriteForStatus(status, r.pose, pose);
    if (distancesAfter != nullptr) {
      // The loop follows the length of r.after, so an empty list writes nothing. When there is no
      // answer, the entries it does cover become not-a-number.
      for (std::size_t k = 0; k < r.after.size(); ++k) {
        distancesAfter[k] = status == ops::Status::kNoAnswer ? std::numeric_limits<double>::quiet_NaN() : r.after[k];
      }
    }
    *rms = status == ops::Status::kNoAnswer ? std::numeric_limits<double>::quiet_NaN() : r.rms;
    return status;
  });
}

extern "C" VANTREL_API int VANTREL_CALL VantrelToolPoint(int count, const double* flangePoses, double* tool,
                                                         double* fixedPoint, double* rms) {
  return vantrel::RunOperationExport("VantrelToolPoint", [&] {
    if (vantrel::NullArgument("VantrelToolPoint", {flangePoses, tool, fixedPoint, rms})) {
      return ops::Status::kBadArgument;
    }
    // At least 4 poses are required, and the upper limit is checked before memory is taken for
    // them.
    if (count < 4 || count > vantrel::kMostToolPointPoses) return vantrel::RefuseArgument("VantrelToolPoint", "count");
    std::vector<ops::PoseValues> poses(static_cast<std::size_t>(count));
    // Pose k starts at flangePoses + 6 * k, so 4 poses read 24 doubles.
    for (std::size_t k = 0; k < poses.size(); ++k) poses[k] = vantrel::ReadValues<6>(flangePoses + 6 * k);
    const ops::ToolPointResult r = ops::ToolPoint(poses);
    if (r.status == ops::Status::kBadArgument) return vantrel::Refused("VantrelToolPoint", r.reports);
    vantrel::ReportToHost(r.reports);
    vantrel::WriteForStatus(r.status, r.tool, tool);
    vantrel::WriteForStatus(r.status, r.fixedPoint, fixedPoint);
    // Wrapping the single number in an array of one lets it follow the same status rule as the
    // tool and the fixed point, so all three become not-a-number together.
    vantrel::WriteForStatus(r.status, std::array<double, 1>{r.rms}, rms);
    return r.status;
  });
}
