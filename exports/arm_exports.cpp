/*
 * Exposes four calculations for a six-axis arm as C functions. Each one runs its body inside
 * RunOperationExport, refuses null pointers, copies the raw arrays into fixed-size arrays, calls
 * the operation and returns early when that refuses its arguments. Past that point the reports go
 * to the host first, then the outputs are written, then the status is returned as an int. An
 * exception on the way ends as a no-answer status.
 */
#include "exports/operation_export.h"
#include "exports/vantrel.h"
#include "operations/arm_operations.h"

namespace ops = vantrel::operations;

extern "C" VANTREL_API int VANTREL_CALL VantrelAxisAngles(const double* arm, const double* target, int configuration,
                                                          double* axes) {
  return vantrel::RunOperationExport("VantrelAxisAngles", [&] {
    if (vantrel::NullArgument("VantrelAxisAngles", {arm, target, axes})) return ops::Status::kBadArgument;
    // The pointers carry no length, so the caller must supply 36 readable doubles for the arm and
    // 6 for the target.
    const ops::AxesResult r =
        ops::AxisAngles(vantrel::ReadValues<36>(arm), vantrel::ReadValues<6>(target), configuration);
    // Refused already sends the operation's reports, so this has to return before ReportToHost or
    // the host would get them twice. It also leaves axes as the caller had it.
    if (r.status == ops::Status::kBadArgument) return vantrel::Refused("VantrelAxisAngles", r.reports);
    vantrel::ReportToHost(r.reports);
    vantrel::WriteForStatus(r.status, r.axes, axes);
    return r.status;
  });
}

extern "C" VANTREL_API int VANTREL_CALL VantrelAllAxisAngles(const double* arm, const double* target, double* axes,
                                                             int* status) {
  return vantrel::RunOperationExport("VantrelAllAxisAngles", [&] {
    if (vantrel::NullArgument("VantrelAllAxisAngles", {arm, target, axes, status})) return ops::Status::kBadArgument;
    const ops::AllAxesResult r = ops::AllAxisAngles(vantrel::ReadValues<36>(arm), vantrel::ReadValues<6>(target));
    if (r.status == ops::Status::kBadArgument) return vantrel::Refused("VantrelAllAxisAngles", r.reports);
    vantrel::ReportToHost(r.reports);
    // Row c starts at axes + 6 * c, so c = 3 fills axes[18] to axes[23], and the caller needs room
    // for 48 doubles and 8 statuses. Each row follows its own status: one without an answer
    // becomes not-a-number while its neighbours keep their values.
    for (int c = 0; c < 8; ++c) {
      vantrel::WriteForStatus(r.statuses[c], r.axes[c], axes + 6 * c);
      status[c] = static_cast<int>(r.statuses[c]);
    }
    return r.status;
  });
}

extern "C" VANTREL_API int VANTREL_CALL VantrelNearestAxisAngles(const double* arm, const double* target,
                                                                 const double* current, int turns, double* axes,
                                                                 int* configuration) {
  return vantrel::RunOperationExport("VantrelNearestAxisAngles", [&] {
    if (vantrel::NullArgument("VantrelNearestAxisAngles", {arm, target, current, axes, configuration})) {
      return ops::Status::kBadArgument;
    }
    const ops::NearestAxesResult r = ops::NearestAxisAngles(
        vantrel::ReadValues<36>(arm), vantrel::ReadValues<6>(target), vantrel::ReadValues<6>(current), turns);
    if (r.status == ops::Status::kBadArgument) return vantrel::Refused("VantrelNearestAxisAngles", r.reports);
    vantrel::ReportToHost(r.reports);
    // Without an answer the six axes become not-a-number, but the configuration below is still
    // copied from the result.
    vantrel::WriteForStatus(r.status, r.axes, axes);
    *configuration = r.configuration;
    return r.status;
  });
}

extern "C" VANTREL_API int VANTREL_CALL VantrelForward(const double* arm, const double* axes, double* pose) {
  return vantrel::RunOperationExport("VantrelForward", [&] {
    if (vantrel::NullArgument("VantrelForward", {arm, axes, pose})) return ops::Status::kBadArgument;
    const ops::PoseResult r = ops::Forward(vantrel::ReadValues<36>(arm), vantrel::ReadValues<6>(axes));
    if (r.status == ops::Status::kBadArgument) return vantrel::Refused("VantrelForward", r.reports);
    vantrel::ReportToHost(r.reports);
    vantrel::WriteForStatus(r.status, r.pose, pose);
    return r.status;
  });
}
