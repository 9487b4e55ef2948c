/*
 * Answers forward and inverse questions about an arm, at two levels. The Evaluate functions take a
 * converted ArmModel and compute without argument checks or reports; the functions that take
 * ArmValues check their arguments, convert them, call an Evaluate function and turn its outcome
 * into a status, reports and values. A return before the computation leaves the status at its
 * kBadArgument default. Arrays of 7 carry axis n at element n, while AxisValues starts with axis 1
 * at element 0.
 */
#include "operations/arm_operations.h"

#include <cstdint>

#include "kinematics/arm_solutions.h"
#include "kinematics/axis_angles.h"
#include "kinematics/axis_values.h"
#include "kinematics/configured_pose.h"
#include "kinematics/pose_from_axis_angles.h"
#include "operations/arm_check.h"
#include "operations/arm_model.h"
#include "operations/caveats.h"
#include "operations/value_range.h"

namespace vantrel {
namespace operations {
namespace {

// Shifts from 1-based to 0-based: oneBased[1] becomes element 0, and oneBased[0] is dropped.
AxisValues AxesOf(const double* oneBased) {
  return AxisValues{oneBased[1], oneBased[2], oneBased[3], oneBased[4], oneBased[5], oneBased[6]};
}

}  // namespace

AxesEvaluation EvaluateAxisAngles(const ArmModel& arm, const Pose& target, int configuration, double axes[7]) {
  // Callers must have checked the configuration: the cast to uint16_t would wrap a negative one,
  // -1 becoming 65535.
  const ConfiguredPose configured(target, static_cast<uint16_t>(configuration), 0);
  AxesEvaluation evaluation;
  evaluation.reached = AxisAnglesFromPose(&arm.geometry, arm.frames, &configured, axes) != 0;
  // The limits are tested only after a reached target, since axes holds the configuration's angles
  // only then.
  evaluation.withinLimits =
      evaluation.reached && AxesWithinLimitsTolerance(axes, &arm.geometry, kLimitTolerance) != 0;
  return evaluation;
}

void EvaluateAllAxisAngles(const ArmModel& arm, const Pose& target, ArmSolution solutions[8]) {
  AllAxisAnglesFromPose(&arm.geometry, arm.frames, &target, solutions);
}

int EvaluateNearestAxisAngles(const ArmModel& arm, const Pose& target, const double current[7], int turns,
                              ArmSolution* nearest, bool* anyReachable) {
  // NearestAxisAnglesFromPose in its two steps, to tell whether any
  // configuration reaches the target.
  ArmSolution solutions[8];
  EvaluateAllAxisAngles(arm, target, solutions);
  *anyReachable = false;
  // Counts solutions outside the limits too, which NearestSolution's return value does not reveal.
  for (const ArmSolution& s : solutions) *anyReachable = *anyReachable || s.reachable != 0;
  return NearestSolution(&arm.geometry, solutions, current, turns, nearest);
}

Pose EvaluateForward(const ArmModel& arm, const double axes[7]) {
  return PoseFromAxisAngles(&arm.geometry, arm.frames, axes);
}

AxesResult AxisAngles(const ArmValues& armValues, const PoseValues& target, int configuration, bool keepConsoleText) {
  AxesResult result;
  // RefuseArm stands first so that a faulty arm is reported even when another argument is bad too;
  // the other failures in this condition return without a report.
  if (RefuseArm(armValues, &result.reports) || !AllFinite(target) || configuration < 0 || configuration > 7) {
    return result;
  }
  if (!PoseAnglesConvertible(target)) {
    result.reports.push_back(PoseAngleTooLarge("target"));
    return result;
  }
  // Lives across the whole computation, because Empty() below decides between kAnswered and
  // kCaveat.
  ReportCollection reports(keepConsoleText);
  const ArmModel arm = ArmModelOf(armValues);
  double axes[7] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  const AxesEvaluation evaluation = EvaluateAxisAngles(arm, ToPose(target), configuration, axes);
  if (!evaluation.reached) {
    reports.Add(kOutOfReach);
    result.axes = NotANumber<6>();
    result.status = Status::kNoAnswer;
  } else {
    result.axes = AxesOf(axes);
    if (!evaluation.withinLimits) reports.Add(kAxisOutsideLimits);
    result.status = reports.Empty() ? Status::kAnswered : Status::kCaveat;
  }
  result.reports = reports.Take();
  result.consoleText = reports.ConsoleText();
  return result;
}

AllAxesResult AllAxisAngles(const ArmValues& armValues, const PoseValues& target, bool keepConsoleText) {
  AllAxesResult result;
  if (RefuseArm(armValues, &result.reports) || !AllFinite(target)) return result;
  if (!PoseAnglesConvertible(target)) {
    result.reports.push_back(PoseAngleTooLarge("target"));
    return result;
  }
  ReportCollection reports(keepConsoleText);
  const ArmModel arm = ArmModelOf(armValues);
  ArmSolution solutions[8];
  EvaluateAllAxisAngles(arm, ToPose(target), solutions);
  bool anyWithin = false;
  bool anyReached = false;
  // Element c belongs to configuration c whether reached or not. With one configuration within its
  // limits, one outside and six out of reach, the statuses hold one kAnswered, one kCaveat and six
  // kNoAnswer, and the overall status is kAnswered if nothing else was reported.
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
    // One solution within the limits suppresses this report; those outside still show kCaveat in
    // their own status.
    if (!anyWithin) reports.Add(kAxisOutsideLimits);
    result.status = reports.Empty() ? Status::kAnswered : Status::kCaveat;
  }
  result.reports = reports.Take();
  result.consoleText = reports.ConsoleText();
  return result;
}

NearestAxesResult NearestAxisAngles(const ArmValues& armValues, const PoseValues& target, const AxisValues& current,
                                    int turns, bool keepConsoleText) {
  NearestAxesResult result;
  if (RefuseArm(armValues, &result.reports) || !AllFinite(target) || !AllFinite(current) ||
      (turns != 0 && turns != 1)) {
    return result;
  }
  if (!PoseAnglesConvertible(target)) {
    result.reports.push_back(PoseAngleTooLarge("target"));
    return result;
  }
  ReportCollection reports(keepConsoleText);
  const ArmModel arm = ArmModelOf(armValues);
  // Element 0 is not read; axes 1 to 6 follow it.
  double currentAxes[7] = {0.0, current[0], current[1], current[2], current[3], current[4], current[5]};
  ArmSolution nearest{};
  // result.reachable is written even when 0 comes back, which separates a target out of reach from
  // one reached only outside the limits.
  if (EvaluateNearestAxisAngles(arm, ToPose(target), currentAxes, turns, &nearest, &result.reachable) == 0) {
    reports.Add(kNoAdmissibleSolution);
    result.axes = NotANumber<6>();
    result.status = Status::kNoAnswer;
  } else {
    result.axes = AxesOf(nearest.axes);
    result.configuration = nearest.configuration;
    result.status = reports.Empty() ? Status::kAnswered : Status::kCaveat;
  }
  result.reports = reports.Take();
  result.consoleText = reports.ConsoleText();
  return result;
}

ForwardResult Forward(const ArmValues& armValues, const AxisValues& axisValues) {
  ForwardResult result;
  if (RefuseArm(armValues, &result.reports) || !AllFinite(axisValues)) return result;
  ReportCollection reports;
  const ArmModel arm = ArmModelOf(armValues);
  double axes[7] = {0.0, axisValues[0], axisValues[1], axisValues[2], axisValues[3], axisValues[4], axisValues[5]};
  // Recorded as a flag without a report, so axes outside the limits leave the status at kAnswered
  // when nothing else is reported.
  result.withinLimits = AxesWithinLimitsTolerance(axes, &arm.geometry, kLimitTolerance) != 0;
  result.pose = FromPose(EvaluateForward(arm, axes));
  // Finite axes and arm values can still overflow on the way to the pose, so the result itself is
  // tested.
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
