// AxisAnglesFromPose on arbitrary geometry, frames and targets: it returns 0
// or 1, makes only the orthogonality reports of its seven pose products, never
// writes axes[0], returns 0 for a non-finite input, and on success writes
// finite values to axes[1] to axes[6]. Each input runs twice with different
// sentinels in the axis array.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "frames/pose.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/geometry_input.h"
#include "fuzz/report_log.h"
#include "fuzz/sentinels.h"
#include "kinematics/arm_geometry.h"
#include "kinematics/axis_angles.h"
#include "kinematics/configured_pose.h"

using vantrel::fuzzing::Check;
using vantrel::fuzzing::FuzzInput;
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
  vantrel::ArmGeometry geometry;
  geometry.shoulderOffset = input.NextDouble();
  geometry.upperArmLength = input.NextDouble();
  geometry.forearmOffset = input.NextDouble();
  geometry.forearmLength = input.NextDouble();
  geometry.flangeDistance = input.NextDouble();
  geometry.shoulderHeight = input.NextDouble();
  for (int i = 0; i < 7; ++i) geometry.upperLimits[i] = input.NextDouble();
  for (int i = 0; i < 7; ++i) geometry.lowerLimits[i] = input.NextDouble();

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
  return 0;
}
