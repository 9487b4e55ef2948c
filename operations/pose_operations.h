#pragma once

#include <vector>

#include "operations/report.h"
#include "operations/status.h"
#include "operations/values.h"

namespace vantrel {
namespace operations {

/// A pose and how it came about.
struct PoseResult {
  PoseValues pose{};                      ///< The pose; not-a-number without an answer.
  Status status = Status::kBadArgument;   ///< What the operation gave.
  Reports reports;                        ///< The reports made during the call.
};

/// Points and how they came about.
struct PointsResult {
  std::vector<PointValues> points;        ///< One per input point; empty for a bad argument.
  Status status = Status::kBadArgument;   ///< What the operation gave.
  Reports reports;                        ///< The reports, each with its row.
};

/// A matrix and how it came about.
struct MatrixResult {
  MatrixValues matrix{};                  ///< The 4×4 matrix row by row.
  Status status = Status::kBadArgument;   ///< What the operation gave.
  Reports reports;                        ///< The reports made during the call.
};

/// left followed by right, the pose product left * right (Pose::operator*).
/// A value that is not finite is a bad argument, as is an angle too large to
/// convert (reported, 660, naming "left" or "right").
PoseResult Compose(const PoseValues& left, const PoseValues& right);

/// The inverse pose (Pose::Inverse). A value that is not finite, or an angle
/// too large to convert (reported, 660), is a bad argument.
PoseResult Invert(const PoseValues& pose);

/// Each point, given in the frame the pose describes, in the pose's reference
/// (TransformPoint). Any value that is not finite, or a pose angle too large
/// to convert (reported, 660), is a bad argument.
PointsResult TransformPoints(const PoseValues& pose, const std::vector<PointValues>& points);

/// The homogeneous matrix of the pose (Frame(const Pose&)), row by row. A
/// value that is not finite, or an angle too large to convert (reported,
/// 660), is a bad argument.
MatrixResult PoseToMatrix(const PoseValues& pose);

/// The pose of a rigid transformation given row by row (Pose(const Frame&)).
/// Bad argument unless every value is finite, the last row is 0 0 0 1 and the
/// rotation block is orthonormal within 1e-5 with determinant above 0.
PoseResult MatrixToPose(const MatrixValues& matrix);

}  // namespace operations
}  // namespace vantrel
