#pragma once

#include <array>
#include <string>

#include "kinematics/arm_solutions.h"
#include "operations/pose_operations.h"
#include "operations/report.h"
#include "operations/status.h"
#include "operations/values.h"

namespace vantrel {
namespace operations {

/// An arm as 36 doubles in the order of examples/arm.json: the six lengths
/// shoulderOffset, upperArmLength, forearmOffset, forearmLength,
/// flangeDistance, shoulderHeight; the six upper limits; the six lower
/// limits; the root, base and tool poses.
using ArmValues = std::array<double, 36>;
/// Six axis values in degrees, axis 1 first.
using AxisValues = std::array<double, 6>;

/// The axes of one configuration.
struct AxesResult {
  AxisValues axes{};                     ///< Not-a-number without an answer.
  Status status = Status::kBadArgument;  ///< What the operation gave.
  Reports reports;                       ///< The reports made during the call.
  std::string consoleText;               ///< The library's console text, when asked for.
};

/// The axes of all eight configurations.
struct AllAxesResult {
  std::array<AxisValues, 8> axes{};      ///< Configuration c in element c; not-a-number where not reachable.
  std::array<Status, 8> statuses{};      ///< Answered within the limits, a caveat outside them, no answer out of reach.
  Status status = Status::kBadArgument;  ///< Answered when one is within the limits, a caveat when only others are, else no answer.
  Reports reports;                       ///< The reports made during the call.
  std::string consoleText;               ///< The library's console text, when asked for.
};

/// The admissible solution nearest to given axes.
struct NearestAxesResult {
  AxisValues axes{};                     ///< Not-a-number without an answer.
  int configuration = -1;                ///< 0 to 7, -1 without an answer.
  bool reachable = false;                ///< Whether any configuration reaches the target, within the limits or not.
  Status status = Status::kBadArgument;  ///< What the operation gave.
  Reports reports;                       ///< The reports made during the call.
  std::string consoleText;               ///< The library's console text, when asked for.
};

/// The tool pose and whether the axes are within their limits.
struct ForwardResult : PoseResult {
  bool withinLimits = false;  ///< Each axis within its limits, by kLimitTolerance at most beyond.
};

/// The arm in the form of the kinematics routines (operations/arm_model.h),
/// converted once for many targets.
struct ArmModel;

/// Whether a target is reached and its axes are within the limits.
struct AxesEvaluation {
  bool reached = false;       ///< Whether the configuration reaches the target.
  bool withinLimits = false;  ///< Reached, each axis within its limits by kLimitTolerance at most beyond.
};

/// The evaluation of one target in one configuration that every interface
/// shares: axes (element 0 unused) gets axes 1 to 6 in degrees when reached.
/// No check of the arguments and no reports: the callers own both, so that
/// long lists cost no allocation per target.
AxesEvaluation EvaluateAxisAngles(const ArmModel& arm, const Pose& target, int configuration, double axes[7]);

/// The eight configurations of a target, solution c for configuration c,
/// unchecked and without reports as EvaluateAxisAngles.
void EvaluateAllAxisAngles(const ArmModel& arm, const Pose& target, ArmSolution solutions[8]);

/// The solution within the limits nearest to current (element 0 unused),
/// unchecked and without reports as EvaluateAxisAngles: 1 with it in
/// nearest, 0 without. anyReachable tells whether any configuration reaches
/// the target, within the limits or not.
int EvaluateNearestAxisAngles(const ArmModel& arm, const Pose& target, const double current[7], int turns,
                              ArmSolution* nearest, bool* anyReachable);

/// The tool pose in the base for axes (element 0 unused), unchecked and
/// without reports as EvaluateAxisAngles.
Pose EvaluateForward(const ArmModel& arm, const double axes[7]);

/// The axes that bring the tool to target (in the base) in the configuration
/// 0 to 7 (AxisAnglesFromPose). A caveat (report 607) when an axis is outside
/// its limits; no answer (608) out of reach. Bad argument: a value that is
/// not finite, a configuration outside 0 to 7, a target angle too large to
/// convert (reported, 660).
/// keepConsoleText keeps the library's console text in the result.
AxesResult AxisAngles(const ArmValues& arm, const PoseValues& target, int configuration,
                      bool keepConsoleText = false);

/// The axes of every configuration for target (AllAxisAnglesFromPose). Bad
/// argument: a value that is not finite, a target angle too large to convert
/// (reported, 660).
AllAxesResult AllAxisAngles(const ArmValues& arm, const PoseValues& target, bool keepConsoleText = false);

/// The solution within the limits nearest to current
/// (NearestAxisAnglesFromPose); turns 1 lets each axis move by whole turns.
/// No answer (609) when none is reachable within the limits. Bad argument: a
/// value that is not finite, turns other than 0 or 1, a target angle too
/// large to convert (reported, 660).
NearestAxesResult NearestAxisAngles(const ArmValues& arm, const PoseValues& target, const AxisValues& current,
                                    int turns, bool keepConsoleText = false);

/// The tool pose in the base for the axes (PoseFromAxisAngles). No answer
/// (report 610) when the pose is not finite; bad argument: a value that is
/// not finite. withinLimits tells whether the axes are within the limits.
ForwardResult Forward(const ArmValues& arm, const AxisValues& axes);

}  // namespace operations
}  // namespace vantrel
