/*
 * Exposes conversion, interpolation, mean and distance of poses whose rotation form is chosen by
 * name. Array lengths follow from that name, so the raw pointers go straight to the operations
 * instead of being copied into fixed-size values here. Conversion and interpolation fill the
 * caller's result themselves, while mean and distance return values that are written here once a
 * refusal is ruled out.
 */
#include <cstddef>

#include "exports/operation_export.h"
#include "exports/vantrel.h"
#include "operations/rotation_form_operations.h"

namespace ops = vantrel::operations;

namespace {

constexpr int kMostPoses = 100000000;

// Has to be asked before a count is cast to std::size_t, where -1 would become the largest size.
// Zero is accepted here.
bool BadCount(int count) { return count < 0 || count > kMostPoses; }

}  // namespace

extern "C" VANTREL_API int VANTREL_CALL VantrelFormValueCount(const char* form) {
  if (form == nullptr) return 0;
  // This function does not go through RunOperationExport, so it needs its own catch. Null, an
  // unknown name and an exception all give 0.
  try {
    return ops::FormValueCount(form);
  } catch (...) {
    return 0;
  }
}

extern "C" VANTREL_API int VANTREL_CALL VantrelConvertPoses(const char* source, const char* target, int count,
                                                            const double* values, double* result) {
  return vantrel::RunOperationExport("VantrelConvertPoses", [&] {
    if (vantrel::NullArgument("VantrelConvertPoses", {source, target, values, result})) return ops::Status::kBadArgument;
    if (BadCount(count)) return vantrel::RefuseArgument("VantrelConvertPoses", "count");
    // Two poses from "quaternion" to "matrix" read 2 * 7 = 14 doubles and write 2 * 16 = 32. The
    // operation writes into result directly, so values and result must not overlap.
    const ops::FormsOutcome r = ops::ConvertPoses(source, target, values, static_cast<std::size_t>(count), result);
    if (r.status == ops::Status::kBadArgument) return vantrel::Refused("VantrelConvertPoses", r.reports);
    vantrel::ReportToHost(r.reports);
    return r.status;
  });
}

extern "C" VANTREL_API int VANTREL_CALL VantrelInterpolatePoses(const char* form, const double* start,
                                                                const double* end, int count,
                                                                const double* fractions, double* result) {
  return vantrel::RunOperationExport("VantrelInterpolatePoses", [&] {
    if (vantrel::NullArgument("VantrelInterpolatePoses", {form, start, end, fractions, result}))
      return ops::Status::kBadArgument;
    if (BadCount(count)) return vantrel::RefuseArgument("VantrelInterpolatePoses", "count");
    // start and end hold one pose each; count is the number of fractions, and result needs room
    // for that many poses in the same form.
    const ops::FormsOutcome r =
        ops::InterpolatePoses(form, start, end, fractions, static_cast<std::size_t>(count), result);
    if (r.status == ops::Status::kBadArgument) return vantrel::Refused("VantrelInterpolatePoses", r.reports);
    vantrel::ReportToHost(r.reports);
    return r.status;
  });
}

extern "C" VANTREL_API int VANTREL_CALL VantrelMeanPose(const char* form, int count, const double* poses,
                                                        const double* weights, double* mean, double* rmsLength,
                                                        double* rmsDegrees) {
  return vantrel::RunOperationExport("VantrelMeanPose", [&] {
    // weights is left out of this check because null is a valid value for it: every pose then
    // weighs 1.
    if (vantrel::NullArgument("VantrelMeanPose", {form, poses, mean, rmsLength, rmsDegrees}))
      return ops::Status::kBadArgument;
    if (BadCount(count)) return vantrel::RefuseArgument("VantrelMeanPose", "count");
    // A count of 0 gets past BadCount; it is the operation that refuses an empty list.
    const ops::MeanResult r = ops::MeanPose(form, poses, static_cast<std::size_t>(count), weights);
    if (r.status == ops::Status::kBadArgument) return vantrel::Refused("VantrelMeanPose", r.reports);
    vantrel::ReportToHost(r.reports);
    // The length depends on the form: 6, 7 or 16 values, so mean must have room for
    // VantrelFormValueCount(form) doubles.
    for (std::size_t i = 0; i < r.pose.size(); ++i) mean[i] = r.pose[i];
    *rmsLength = r.rmsLength;
    *rmsDegrees = r.rmsDegrees;
    return r.status;
  });
}

extern "C" VANTREL_API int VANTREL_CALL VantrelPoseDistance(const char* form, const double* a, const double* b,
                                                            double* length, double* degrees) {
  return vantrel::RunOperationExport("VantrelPoseDistance", [&] {
    if (vantrel::NullArgument("VantrelPoseDistance", {form, a, b, length, degrees})) return ops::Status::kBadArgument;
    const ops::DistanceResult r = ops::PoseDistance(form, a, b);
    // Returns before the two assignments, so length and degrees keep their values on a refusal.
    if (r.status == ops::Status::kBadArgument) return vantrel::Refused("VantrelPoseDistance", r.reports);
    vantrel::ReportToHost(r.reports);
    *length = r.length;
    *degrees = r.degrees;
    return r.status;
  });
}
