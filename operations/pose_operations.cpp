/*
 * Works on poses passed as plain values: composing, inverting, applying them to points and
 * converting to and from a matrix. Each operation starts from a result that is already marked as a
 * bad argument and returns early if a check fails. Past the checks it opens a ReportCollection,
 * converts the values to the toolkit's own types and computes. Whatever report was collected
 * meanwhile turns the answer into a caveat.
 */
#include "operations/pose_operations.h"

#include "frames/frame.h"
#include "operations/value_range.h"
#include "points/point_transform.h"

namespace vantrel {
namespace operations {
namespace {

Status StatusOf(const ReportCollection& reports) {
  return reports.Empty() ? Status::kAnswered : Status::kCaveat;
}

bool IsRigid(const MatrixValues& m) {
  if (!AllFinite(m)) return false;
  if (m[12] != 0.0 || m[13] != 0.0 || m[14] != 0.0 || m[15] != 1.0) return false;
  Frame frame;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) frame[i + 1][j + 1] = m[4 * i + j];
  }
  if (!frame.IsRotationOrthogonal()) return false;
  // Orthogonality alone also admits mirrors: diag(1, 1, -1) has orthonormal rows but determinant
  // -1, so the sign has to be tested separately.
  const double determinant = m[0] * (m[5] * m[10] - m[6] * m[9]) - m[1] * (m[4] * m[10] - m[6] * m[8]) +
                             m[2] * (m[4] * m[9] - m[5] * m[8]);
  return determinant > 0.0;
}

// False, with the report in `reports`, when the pose's angle cannot be
// converted into a rotation.
bool AnglesConvertible(const PoseValues& pose, const char* name, Reports& reports) {
  if (PoseAnglesConvertible(pose)) return true;
  reports.push_back(PoseAngleTooLarge(name));
  return false;
}

}  // namespace

PoseResult Compose(const PoseValues& left, const PoseValues& right) {
  PoseResult result;
  if (!AllFinite(left) || !AllFinite(right)) return result;
  // The checks stop at the first failure, so if both angles are too large only "left" is reported.
  if (!AnglesConvertible(left, "left", result.reports) || !AnglesConvertible(right, "right", result.reports)) {
    return result;
  }
  ReportCollection reports;
  result.pose = FromPose(ToPose(left) * ToPose(right));
  // The status must be read before Take, which empties the collection.
  result.status = StatusOf(reports);
  result.reports = reports.Take();
  return result;
}

PoseResult Invert(const PoseValues& pose) {
  PoseResult result;
  if (!AllFinite(pose) || !AnglesConvertible(pose, "pose", result.reports)) return result;
  ReportCollection reports;
  result.pose = FromPose(ToPose(pose).Inverse());
  result.status = StatusOf(reports);
  result.reports = reports.Take();
  return result;
}

PointsResult TransformPoints(const PoseValues& pose, const std::vector<PointValues>& points) {
  PointsResult result;
  if (!AllFinite(pose) || !AnglesConvertible(pose, "pose", result.reports)) return result;
  // All points are checked before the first is transformed, so a bad one leaves the list empty
  // rather than partly filled.
  for (const PointValues& point : points) {
    if (!AllFinite(point)) return result;
  }
  ReportCollection reports;
  const Pose p = ToPose(pose);
  result.points.reserve(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Set before the transform, so that a report made inside it carries this point's index.
    reports.SetRow(static_cast<long>(i));
    result.points.push_back(FromPoint(TransformPoint(p, ToPoint(points[i]))));
  }
  result.status = StatusOf(reports);
  result.reports = reports.Take();
  return result;
}

MatrixResult PoseToMatrix(const PoseValues& pose) {
  MatrixResult result;
  if (!AllFinite(pose) || !AnglesConvertible(pose, "pose", result.reports)) return result;
  ReportCollection reports;
  const Frame frame(ToPose(pose));
  for (int i = 0; i < 4; ++i) {
    // The array counts from 0 and the frame from 1: i = 1, j = 3 copies frame[2][4] to matrix[7].
    for (int j = 0; j < 4; ++j) result.matrix[4 * i + j] = frame[i + 1][j + 1];
  }
  result.status = StatusOf(reports);
  result.reports = reports.Take();
  return result;
}

PoseResult MatrixToPose(const MatrixValues& matrix) {
  PoseResult result;
  // A matrix that is not rigid is refused without a report.
  if (!IsRigid(matrix)) return result;
  ReportCollection reports;
  Matrix m(4, 4);
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) m[i + 1][j + 1] = matrix[4 * i + j];
  }
  result.pose = FromPose(Pose(Frame(m)));
  result.status = StatusOf(reports);
  result.reports = reports.Take();
  return result;
}

}  // namespace operations
}  // namespace vantrel
