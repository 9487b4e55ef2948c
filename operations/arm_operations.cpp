#include "operations/arm_operations.h"

#include <cstdint>

#include "kinematics/arm_geometry.h"
#include "kinematics/arm_solutions.h"
#include "kinematics/axis_angles.h"
#include "kinematics/axis_values.h"
#include "kinematics/configured_pose.h"
#include "kinematics/pose_from_axis_angles.h"
#include "operations/caveats.h"

namespace vantrel {
namespace operations {
namespace {

struct Arm {
  ArmGeometry geometry;
  Pose frames[3];
};

Arm ArmOf(const ArmValues& v) {
  Arm arm{};
  arm.geometry.shoulderOffset = v[0];
  arm.geometry.upperArmLength = v[1];
  arm.geometry.forearmOffset = v[2];
  arm.geometry.forearmLength = v[3];
  arm.geometry.flangeDistance = v[4];
  arm.geometry.shoulderHeight = v[5];
  // Element 0 of both limit arrays is never read; axes 1 to 6 follow it.
  for (int i = 0; i < 6; ++i) {
    arm.geometry.upperLimits[i + 1] = v[6 + i];
    arm.geometry.lowerLimits[i + 1] = v[12 + i];
  }
  for (int k = 0; k < 3; ++k) {
    const double* p = v.data() + 18 + 6 * k;
    arm.frames[k] = Pose(p[0], p[1], p[2], p[3], p[4], p[5]);
  }
  return arm;
}

AxisValues AxesOf(const double* oneBased) {
  return AxisValues{oneBased[1], oneBased[2], oneBased[3], oneBased[4], oneBased[5], oneBased[6]};
}

}  // namespace

AxesResult AxisAngles(const ArmValues& armValues, const PoseValues& target, int configuration) {
  AxesResult result;
  if (!AllFinite(armValues) || !AllFinite(target) || configuration < 0 || configuration > 7) return result;
  ReportCollection reports;
  const Arm arm = ArmOf(armValues);
  const ConfiguredPose configured(ToPose(target), static_cast<uint16_t>(configuration), 0);
  double axes[7] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  if (AxisAnglesFromPose(&arm.geometry, arm.frames, &configured, axes) == 0) {
    reports.Add(kOutOfReach);
    result.axes = NotANumber<6>();
    result.status = Status::kNoAnswer;
  } else {
    result.axes = AxesOf(axes);
    if (AxesWithinLimitsTolerance(axes, &arm.geometry, kLimitTolerance) == 0) reports.Add(kAxisOutsideLimits);
    result.status = reports.Empty() ? Status::kAnswered : Status::kCaveat;
  }
  result.reports = reports.Take();
  return result;
}

AllAxesResult AllAxisAngles(const ArmValues& armValues, const PoseValues& target) {
  AllAxesResult result;
  if (!AllFinite(armValues) || !AllFinite(target)) return result;
  ReportCollection reports;
  const Arm arm = ArmOf(armValues);
  const Pose pose = ToPose(target);
  ArmSolution solutions[8];
  AllAxisAnglesFromPose(&arm.geometry, arm.frames, &pose, solutions);
  bool anyWithin = false;
  bool anyReached = false;
  for (int c = 0; c < 8; ++c) {
    const ArmSolution& s = solutions[c];
    result.axes[c] = s.reachable ? AxesOf(s.axes) : NotANumber<6>();
    result.statuses[c] = !s.reachable ? Status::kNoAnswer : s.withinLimits ? Status::kAnswered : Status::kCaveat;
    anyWithin = anyWithin || (s.reachable && s.withinLimits);
    anyReached = anyReached || s.reachable;
  }
  if (!anyReached) {
    reports.Add(kOutOfReach);
    result.status = Status::kNoAnswer;
  } else {
    if (!anyWithin) reports.Add(kAxisOutsideLimits);
    result.status = reports.Empty() ? Status::kAnswered : Status::kCaveat;
  }
  result.reports = reports.Take();
  return result;
}

NearestAxesResult NearestAxisAngles(const ArmValues& armValues, const PoseValues& target, const AxisValues& current,
                                    int turns) {
  NearestAxesResult result;
  if (!AllFinite(armValues) || !AllFinite(target) || !AllFinite(current) || (turns != 0 && turns != 1)) return result;
  ReportCollection reports;
  const Arm arm = ArmOf(armValues);
  const Pose pose = ToPose(target);
  // Element 0 is not read; axes 1 to 6 follow it.
  double currentAxes[7] = {0.0, current[0], current[1], current[2], current[3], current[4], current[5]};
  ArmSolution nearest{};
  if (NearestAxisAnglesFromPose(&arm.geometry, arm.frames, &pose, currentAxes, turns, &nearest) == 0) {
    reports.Add(kNoAdmissibleSolution);
    result.axes = NotANumber<6>();
    result.status = Status::kNoAnswer;
  } else {
    result.axes = AxesOf(nearest.axes);
    result.configuration = nearest.configuration;
    result.status = reports.Empty() ? Status::kAnswered : Status::kCaveat;
  }
  result.reports = reports.Take();
  return result;
}

PoseResult Forward(const ArmValues& armValues, const AxisValues& axisValues) {
  PoseResult result;
  if (!AllFinite(armValues) || !AllFinite(axisValues)) return result;
  ReportCollection reports;
  const Arm arm = ArmOf(armValues);
  double axes[7] = {0.0, axisValues[0], axisValues[1], axisValues[2], axisValues[3], axisValues[4], axisValues[5]};
  result.pose = FromPose(PoseFromAxisAngles(&arm.geometry, arm.frames, axes));
  if (!AllFinite(result.pose)) {
    reports.Add(kPoseNotFinite);
    result.status = Status::kNoAnswer;
  } else {
    result.status = reports.Empty() ? Status::kAnswered : Status::kCaveat;
  }
  result.reports = reports.Take();
  return result;
}

}  // namespace operations
}  // namespace vantrel
