/*
 * Exposes the pose operations as C functions over plain double arrays. Each call checks its
 * pointers, copies the caller's arrays into values, runs one operation and passes its reports on
 * before it writes the result and returns the status. A bad argument returns ahead of the write,
 * so the output array keeps its old content. Because the inputs are copied first, the output may
 * be the input array itself.
 */
#include <vector>

#include "exports/operation_export.h"
#include "exports/vantrel.h"
#include "operations/pose_operations.h"

namespace ops = vantrel::operations;

extern "C" VANTREL_API int VANTREL_CALL VantrelComposePoses(const double* left, const double* right, double* result) {
  return vantrel::RunOperationExport("VantrelComposePoses", [&] {
    if (vantrel::NullArgument("VantrelComposePoses", {left, right, result})) return ops::Status::kBadArgument;
    // The order matters: right is given relative to left, so swapping the two arguments yields a
    // different pose.
    const ops::PoseResult r = ops::Compose(vantrel::ReadValues<6>(left), vantrel::ReadValues<6>(right));
    if (r.status == ops::Status::kBadArgument) return vantrel::Refused("VantrelComposePoses", r.reports);
    vantrel::ReportToHost(r.reports);
    // Reached for an answer, a caveat and no answer alike; the status goes along because without
    // an answer the outputs become not-a-number.
    vantrel::WriteForStatus(r.status, r.pose, result);
    return r.status;
  });
}

extern "C" VANTREL_API int VANTREL_CALL VantrelInvertPose(const double* pose, double* result) {
  return vantrel::RunOperationExport("VantrelInvertPose", [&] {
    if (vantrel::NullArgument("VantrelInvertPose", {pose, result})) return ops::Status::kBadArgument;
    const ops::PoseResult r = ops::Invert(vantrel::ReadValues<6>(pose));
    if (r.status == ops::Status::kBadArgument) return vantrel::Refused("VantrelInvertPose", r.reports);
    vantrel::ReportToHost(r.reports);
    vantrel::WriteForStatus(r.status, r.pose, result);
    return r.status;
  });
}

extern "C" VANTREL_API int VANTREL_CALL VantrelTransformPoints(const double* pose, int count, const double* points,
                                                               double* result) {
  return vantrel::RunOperationExport("VantrelTransformPoints", [&] {
    if (vantrel::NullArgument("VantrelTransformPoints", {pose, points, result})) return ops::Status::kBadArgument;
    // Must come before the cast below, where a negative count would turn into a huge size. Zero
    // passes and leaves both loops without a step, yet the three pointers must still be non-null.
    if (count < 0 || count > 100000000) return vantrel::RefuseArgument("VantrelTransformPoints", "count");
    std::vector<ops::PointValues> input(static_cast<std::size_t>(count));
    // Points lie three doubles apart, so k = 2 reads points[6] to points[8]. The whole list is
    // copied before anything is written to result.
    for (std::size_t k = 0; k < input.size(); ++k) input[k] = vantrel::ReadValues<3>(points + 3 * k);
    const ops::PointsResult r = ops::TransformPoints(vantrel::ReadValues<6>(pose), input);
    if (r.status == ops::Status::kBadArgument) return vantrel::Refused("VantrelTransformPoints", r.reports);
    vantrel::ReportToHost(r.reports);
    if (r.status != ops::Status::kBadArgument) {
      // The loop runs over the points the operation returned, each written at the same offset as
      // its input.
      for (std::size_t k = 0; k < r.points.size(); ++k) vantrel::WriteForStatus(r.status, r.points[k], result + 3 * k);
    }
    return r.status;
  });
}

extern "C" VANTREL_API int VANTREL_CALL VantrelPoseToMatrix(const double* pose, double* matrix) {
  return vantrel::RunOperationExport("VantrelPoseToMatrix", [&] {
    if (vantrel::NullArgument("VantrelPoseToMatrix", {pose, matrix})) return ops::Status::kBadArgument;
    const ops::MatrixResult r = ops::PoseToMatrix(vantrel::ReadValues<6>(pose));
    if (r.status == ops::Status::kBadArgument) return vantrel::Refused("VantrelPoseToMatrix", r.reports);
    vantrel::ReportToHost(r.reports);
    // Writes sixteen values row by row, so the X, Y, Z of the translation land in matrix[3],
    // matrix[7] and matrix[11].
    vantrel::WriteForStatus(r.status, r.matrix, matrix);
    return r.status;
  });
}

extern "C" VANTREL_API int VANTREL_CALL VantrelMatrixToPose(const double* matrix, double* pose) {
  return vantrel::RunOperationExport("VantrelMatrixToPose", [&] {
    if (vantrel::NullArgument("VantrelMatrixToPose", {matrix, pose})) return ops::Status::kBadArgument;
    const ops::PoseResult r = ops::MatrixToPose(vantrel::ReadValues<16>(matrix));
    // Unlike in the other functions here, a refusal sends one fixed text in place of r.reports,
    // and the pose stays unwritten.
    if (r.status == ops::Status::kBadArgument) {
      // Names the tolerance, that of the pose product (the rotation forms take 1e-6).
      vantrel::ReportToHost(
          "VantrelMatrixToPose: Keine starre Transformation (Zeile 4 0, 0, 0, 1 und Drehblock orthonormal innerhalb "
          "1e-5 mit positiver Determinante)");
      return r.status;
    }
    vantrel::ReportToHost(r.reports);
    vantrel::WriteForStatus(r.status, r.pose, pose);
    return r.status;
  });
}
