#pragma once

#include <array>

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
};

/// The axes of all eight configurations.
struct AllAxesResult {
  std::array<AxisValues, 8> axes{};      ///< Configuration c in element c; not-a-number where not reachable.
  std::array<Status, 8> statuses{};      ///< Answered within the limits, a caveat outside them, no answer out of reach.
  Status status = Status::kBadArgument;  ///< Answered when one is within the limits, a caveat when only others are, else no answer.
  Reports reports;                       ///< The reports made during the call.
};

/// The admissible solution nearest to given axes.
struct NearestAxesResult {
  AxisValues axes{};                     ///< Not-a-number without an answer.
  int configuration = -1;                ///< 0 to 7, -1 without an answer.
  Status status = Status::kBadArgument;  ///< What the operation gave.
  Reports reports;                       ///< The reports made during the call.
};

/// The axes that bring the tool to target (in the base) in the configuration
/// 0 to 7 (AxisAnglesFromPose). A caveat (report 607) when an axis is outside
/// its limits; no answer (608) out of reach. Bad argument: a value that is
/// not finite, a configuration outside 0 to 7.
AxesResult AxisAngles(const ArmValues& arm, const PoseValues& target, int configuration);

/// The axes of every configuration for target (AllAxisAnglesFromPose). Bad
/// argument: a value that is not finite.
AllAxesResult AllAxisAngles(const ArmValues& arm, const PoseValues& target);

/// The solution within the limits nearest to current
/// (NearestAxisAnglesFromPose); turns 1 lets each axis move by whole turns.
/// No answer (609) when none is reachable within the limits. Bad argument: a
/// value that is not finite, turns other than 0 or 1.
NearestAxesResult NearestAxisAngles(const ArmValues& arm, const PoseValues& target, const AxisValues& current,
                                    int turns);

/// The tool pose in the base for the axes (PoseFromAxisAngles). No answer
/// (report 610) when the pose is not finite; bad argument: a value that is
/// not finite.
PoseResult Forward(const ArmValues& arm, const AxisValues& axes);

}  // namespace operations
}  // namespace vantrel
