// The move checks and the Jacobian on arbitrary geometry, frames, axes, poses
// and options: they make no report but the orthogonality report of the pose
// product root⁻¹ · base, and their answers hold together: no samples without
// an answer, a failing fraction from 0 to 1 that is the last sample's, a
// passing move that ends at fraction 1, an axis named for limits and jumps.
// The steps are widened to a few thousand samples per move at most, so that
// each input runs quickly.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "frames/pose.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/geometry_input.h"
#include "fuzz/report_log.h"
#include "kinematics/arm_geometry.h"
#include "kinematics/arm_jacobian.h"
#include "kinematics/move_check.h"
#include "kinematics/pose_from_axis_angles.h"

using vantrel::fuzzing::Check;
using vantrel::fuzzing::FuzzInput;
using vantrel::fuzzing::NextArmGeometry;
using vantrel::fuzzing::NextPose;
using vantrel::fuzzing::ReportLog;

namespace {

void CheckAnswer(const vantrel::MoveCheck& check) {
  using vantrel::MoveStatus;
  Check(ReportLog::CountOther({"Error [::Frame(Matrix)]: Matrix nicht orthogonal"}) == 0, "unexpected report");
  if (check.status == MoveStatus::kNoAnswer) {
    Check(check.samples.empty(), "samples without an answer");
    return;
  }
  Check(check.status == MoveStatus::kPasses || check.status == MoveStatus::kFails, "unknown status");
  Check(!check.samples.empty(), "an answer without samples");
  Check(check.samples.back().fraction == check.fraction, "the last sample is not at the fraction");
  Check(check.fraction >= 0.0 && check.fraction <= 1.0, "fraction outside 0 to 1");
  if (check.status == MoveStatus::kPasses) {
    Check(check.fraction == 1.0 && check.cause == vantrel::MoveCause::kNone, "a passing move with a cause");
  } else {
    Check(check.cause != vantrel::MoveCause::kNone, "a failing move without a cause");
  }
  if (check.cause == vantrel::MoveCause::kAxisLimit || check.cause == vantrel::MoveCause::kAxisJump) {
    Check(check.axis >= 1 && check.axis <= 6, "no axis named");
  }
  Check(check.fromConfiguration < 8 && check.toConfiguration < 8, "a configuration beyond 7");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  vantrel::Pose frames[3];
  for (vantrel::Pose& frame : frames) frame = NextPose(input);
  vantrel::ArmGeometry geometry = NextArmGeometry(input);
  double start[7];
  double end[7];
  for (double& value : start) value = input.NextDouble();
  for (double& value : end) value = input.NextDouble();
  const vantrel::Pose endPose = NextPose(input);
  vantrel::MoveCheckOptions options;
  options.stepLength = input.NextDouble();
  options.stepAngle = input.NextDouble();
  options.wristThreshold = input.NextDouble();
  options.jumpPerLength = input.NextDouble();
  options.checkConfiguration = input.NextSmall(1) == 1;

  // At most about 2,000 steps: the steps widened to the move's size.
  const vantrel::Pose startPose = vantrel::PoseFromAxisAngles(&geometry, frames, start);
  const double length = std::hypot(endPose.X - startPose.X, endPose.Y - startPose.Y, endPose.Z - startPose.Z);
  double largestAxisMove = 0.0;
  for (int i = 1; i <= 6; ++i) largestAxisMove = std::max(largestAxisMove, std::fabs(end[i] - start[i]));
  if (std::isfinite(length)) options.stepLength = std::max(options.stepLength, length / 1000.0);
  options.stepAngle = std::max(options.stepAngle, std::max(180.0, largestAxisMove) / 1000.0);

  ReportLog::Clear();
  CheckAnswer(vantrel::CheckLinearMove(&geometry, frames, start, endPose, options));
  // An axis move sweeps the tool by at most the arm's size per radian.
  const double lengths[7] = {geometry.shoulderOffset, geometry.upperArmLength, geometry.forearmOffset,
                             geometry.forearmLength,  geometry.flangeDistance, geometry.shoulderHeight,
                             std::hypot(frames[2].X, frames[2].Y, frames[2].Z)};
  double armSize = 0.0;
  for (double value : lengths) armSize += std::fabs(value);
  vantrel::MoveCheckOptions axisOptions = options;
  const double sweep = armSize * largestAxisMove * 0.017453292522222223;
  if (std::isfinite(sweep)) {
    axisOptions.stepLength = std::max(axisOptions.stepLength, 6.0 * sweep / 1000.0);
  } else {
    // An arm or a move of astronomic size: as few steps as its angles need.
    axisOptions.stepLength = std::numeric_limits<double>::max();
  }
  ReportLog::Clear();
  CheckAnswer(vantrel::CheckAxisMove(&geometry, frames, start, end, axisOptions));

  ReportLog::Clear();
  const vantrel::ArmJacobian jacobian =
      vantrel::JacobianAt(&geometry, frames, start, input.NextSmall(1) == 1 ? vantrel::JacobianFrame::kTool
                                                                              : vantrel::JacobianFrame::kBase);
  Check(ReportLog::CountOther({"Error [::Frame(Matrix)]: Matrix nicht orthogonal"}) == 0, "unexpected report");
  if (jacobian.status == vantrel::KinematicsStatus::kNoAnswer) {
    Check(std::isnan(jacobian.manipulability) && std::isnan(jacobian.elements[0][0]), "no answer with values");
  } else {
    Check(!(jacobian.manipulability < 0.0), "a negative manipulability");
  }
  return 0;
}
