// AxisAnglesFromPose on arbitrary geometry, frames and targets: it returns 0
// or 1, makes only the orthogonality reports of its seven pose products, never
// writes axes[0], returns 0 for a non-finite input, and on success writes
// finite values to axes[1] to axes[6]. Each input runs twice with different
// sentinels in the axis array. Then the eight solutions and the one nearest
// to arbitrary current axes: only reachable solutions within the limits are
// chosen, nothing is written when none is, and the forward routine gives a
// pose that is finite or not-a-number throughout.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "frames/pose.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/geometry_input.h"
#include "fuzz/report_log.h"
#include "fuzz/sentinels.h"
#include "kinematics/arm_geometry.h"
#include "kinematics/arm_solutions.h"
#include "kinematics/axis_angles.h"
#include "kinematics/axis_values.h"
#include "kinematics/configured_pose.h"
#include "kinematics/pose_from_axis_angles.h"

using vantrel::fuzzing::Check;
using vantrel::fuzzing::FuzzInput;
using vantrel::fuzzing::NextArmGeometry;
using vantrel::fuzzing::NextPose;
using vantrel::fuzzing::kSentinels;
using vantrel::fuzzing::ReportLog;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const std::uint16_t configuration = input.NextUint16();
  const std::uint16_t axisSigns = input.NextUint16();
  const vantrel::Pose targetPose = NextPose(input);
  const vantrel::ConfiguredPose target(targetPose, configuration, axisSigns);
  vantrel::Pose frames[3];
  for (vantrel::Pose& frame : frames) frame = NextPose(input);
  vantrel::ArmGeometry geometry = NextArmGeometry(input);

  double axes[2][7];
  int results[2];
  for (int run = 0; run < 2; ++run) {
    for (double& value : axes[run]) value = kSentinels[run];
    ReportLog::Clear();
    results[run] = vantrel::AxisAnglesFromPose(&geometry, frames, &target, axes[run]);
    Check(results[run] == 0 || results[run] == 1, "result is neither 0 nor 1");
    Check(ReportLog::Texts().size() <= 7, "more reports than pose products");
    Check(ReportLog::CountOther({"Error [::Frame(Matrix)]: Matrix nicht orthogonal"}) == 0, "unexpected report");
    Check(axes[run][0] == kSentinels[run], "axes[0] was written");
  }
  Check(results[0] == results[1], "the result depends on the axis array's old contents");
  if (results[0] == 1) {
    Check(std::memcmp(&axes[0][1], &axes[1][1], 6 * sizeof(double)) == 0, "an axis value was not written");
    for (int i = 1; i <= 6; ++i) Check(std::isfinite(axes[0][i]), "an axis value is not finite");
    const double lengths[6] = {geometry.shoulderOffset, geometry.upperArmLength, geometry.forearmOffset,
                               geometry.forearmLength,  geometry.flangeDistance, geometry.shoulderHeight};
    for (double length : lengths) Check(std::isfinite(length), "a non-finite length gave axis values");
    for (const vantrel::Pose& pose : {targetPose, frames[0], frames[1], frames[2]}) {
      const double values[6] = {pose.X, pose.Y, pose.Z, pose.A, pose.B, pose.C};
      for (double value : values) Check(std::isfinite(value), "a non-finite pose value gave axis values");
    }
  }

  double current[7];
  for (double& value : current) value = input.NextDouble();
  const int turns = input.NextSmall(1);
  vantrel::ArmSolution solutions[8];
  ReportLog::Clear();
  const int reachable = vantrel::AllAxisAnglesFromPose(&geometry, frames, &targetPose, solutions);
  Check(ReportLog::CountOther({"Error [::Frame(Matrix)]: Matrix nicht orthogonal"}) == 0, "unexpected report");
  int counted = 0;
  for (int c = 0; c < 8; ++c) {
    Check(solutions[c].configuration == c, "a solution names another configuration");
    Check(solutions[c].reachable == 0 || solutions[c].reachable == 1, "reachable is neither 0 nor 1");
    counted += solutions[c].reachable;
    if (solutions[c].reachable == 1) {
      for (int i = 1; i <= 6; ++i) Check(std::isfinite(solutions[c].axes[i]), "a reachable axis is not finite");
    } else {
      Check(solutions[c].withinLimits == 0, "an unreachable solution is within the limits");
    }
  }
  Check(counted == reachable, "the count of reachable solutions is wrong");
  // Bits above bit 2 are not read.
  Check(solutions[configuration & 7u].reachable == results[0], "the list and the single configuration differ");

  vantrel::ArmSolution nearest{};
  nearest.configuration = 99;
  const int chosen = vantrel::NearestSolution(&geometry, solutions, current, turns, &nearest);
  Check(chosen == 0 || chosen == 1, "nearest result is neither 0 nor 1");
  if (chosen == 1) {
    Check(nearest.configuration < 8 && solutions[nearest.configuration].reachable == 1, "chose an unreachable one");
    // Within the limits as the solutions count it: kLimitTolerance beyond passes.
    Check(nearest.withinLimits == 1 &&
              vantrel::AxesWithinLimitsTolerance(nearest.axes, &geometry, vantrel::kLimitTolerance) == 1,
          "chose axes outside the limits");
  } else {
    Check(nearest.configuration == 99, "nearest written without a choice");
  }

  ReportLog::Clear();
  const vantrel::Pose pose = vantrel::PoseFromAxisAngles(&geometry, frames, current);
  Check(ReportLog::CountOther({"Error [::Frame(Matrix)]: Matrix nicht orthogonal"}) == 0, "unexpected report");
  const double values[6] = {pose.X, pose.Y, pose.Z, pose.A, pose.B, pose.C};
  int finite = 0;
  for (double value : values) finite += std::isfinite(value) ? 1 : 0;
  int notANumber = 0;
  for (double value : values) notANumber += std::isnan(value) ? 1 : 0;
  Check(finite == 6 || notANumber == 6, "the forward pose is partly not finite");
  return 0;
}
