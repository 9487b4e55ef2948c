#pragma once

#include <array>
#include <vector>

#include "operations/arm_operations.h"
#include "operations/report.h"
#include "operations/status.h"
#include "operations/values.h"

namespace vantrel {
namespace operations {

/// The steps and thresholds of a move check, in this order: step length,
/// step angle (degrees), wrist, elbow and shoulder thresholds, the axis
/// jump allowed per length and per degree of tool turn, the limit
/// tolerance (degrees) and 1 to fail on a change of configuration (0 not).
/// A threshold of 0 turns its check off.
using MoveOptionValues = std::array<double, 9>;

/// The defaults: 1, 1, 0.1, 0.1, 1, 10, 10, 1e-9, 1.
MoveOptionValues DefaultMoveOptions();

/// The Jacobian of the arm at a set of axes.
struct JacobianResult {
  std::array<double, 36> elements{};  ///< Row by row: rows 0-2 the tool point's velocity, 3-5 the angular velocity, per
                                      ///< radian of each axis.
  double manipulability = 0.0;        ///< |det J|.
  std::array<double, 4>
      distances{};  ///< Wrist (|A5| from 0 or 180), elbow stretched, elbow folded (degrees), shoulder (length).
  Status status = Status::kBadArgument;  ///< What the operation gave.
  Reports reports;                       ///< The reports made during the call.
};

/// The 6×6 Jacobian at axes (degrees), frame 0 for the base frame and 1 for
/// the tool frame, with its manipulability and the singularity distances.
/// Bad argument: a value that is not finite, frame other than 0 or 1.
JacobianResult Jacobian(const ArmValues& arm, const AxisValues& axes, int frame);

/// Why a move check failed, as the numbers the interfaces give.
enum class MoveFailure : int {
  kNone = 0,
  kOutOfReach = 1,
  kAxisLimit = 2,
  kConfigurationChange = 3,
  kSingularity = 4,
  kAxisJump = 5,
};

/// Why a move or program has no answer, as the numbers the interfaces give.
enum class MoveUncheckable : int {
  kNone = 0,             ///< It has one, or a bad argument other than the start.
  kNotCheckable = 1,     ///< Limits that are not numbers or cross.
  kStepTooSmall = 2,     ///< More than 1,000,000 samples at the steps given, not at steps of 1 and 1 degree.
  kTooManySamples = 3,   ///< More than 1,000,000 samples even at steps of 1 and 1 degree.
  kTargetNotFinite = 4,  ///< A linear move's target axes give no finite tool pose.
  kStartNotFinite = 5,   ///< The start axes give no finite tool pose (a bad argument, report 651).
};

/// The singular position a move came near: 0 none, 1 wrist, 2 elbow
/// stretched, 3 elbow folded, 4 shoulder.
enum class MoveSingularity : int { kNone = 0, kWrist = 1, kElbowStretched = 2, kElbowFolded = 3, kShoulder = 4 };

/// Where a move or program starts: six values, axes (configuration -1) or a
/// tool pose in the base reached in configuration 0 to 7.
struct MoveStart {
  std::array<double, 6> values{};  ///< Axes in degrees, or X, Y, Z, A, B, C.
  int configuration = -1;          ///< -1: values are axes; 0 to 7: a pose in that configuration.
};

/// One move: kind 0 linear, 1 axis; its target six axes or a pose.
struct MoveTarget {
  int kind = 0;                    ///< 0 linear, 1 axis move.
  bool isAxes = false;             ///< Whether values are axes (degrees) rather than a pose.
  std::array<double, 6> values{};  ///< The target.
};

/// The answer of one move check.
struct MoveResult {
  bool passes = false;                                   ///< Every sample passed every check.
  double fraction = 0.0;                                 ///< The first failing fraction, 1 when the move passes.
  MoveFailure cause = MoveFailure::kNone;                ///< Why it failed.
  int axis = 0;                                          ///< The axis (1 to 6) of an axis limit or jump, else 0.
  double limit = 0.0;                                    ///< An axis limit: the limit passed (degrees).
  bool upper = false;                                    ///< An axis limit: whether the upper one.
  int fromConfiguration = 0;                             ///< The configuration followed.
  int toConfiguration = 0;                               ///< A configuration change or singularity: the other side.
  MoveSingularity singularity = MoveSingularity::kNone;  ///< Which singular position.
  double amount = 0.0;            ///< Singularity: its distance; axis jump: the move in the step (degrees).
  AxisValues startAxes{};         ///< The axes the move started from.
  AxisValues endAxes{};           ///< Where the move ended (the last sample that passed).
  std::vector<double> fractions;  ///< The fraction of each sample.
  std::vector<AxisValues> axes;   ///< The axes of each sample (not-a-number out of reach).
};

/// The flat form of a move result the C functions write: passes (1 or 0),
/// fraction, cause, axis, limit, upper, from and to configuration,
/// singularity, amount, the six end axes.
std::array<double, 16> MoveResultValues(const MoveResult& move);

/// One move check.
struct MoveCheckResult {
  MoveResult move;                       ///< The answer.
  bool startReached = true;              ///< False when the start configuration does not reach the start pose.
  MoveUncheckable uncheckable = MoveUncheckable::kNone;  ///< Without an answer: why.
  Status status = Status::kBadArgument;                  ///< Answered (passes or fails), no answer, bad argument.
  Reports reports;                       ///< The reports made during the call.
};

/// The moves of a program checked in order.
struct ProgramCheckResult {
  std::vector<MoveResult> moves;         ///< One per move checked: all, or up to the one it stopped after.
  bool startReached = true;              ///< False when the start configuration does not reach the start pose.
  MoveUncheckable uncheckable = MoveUncheckable::kNone;  ///< Without an answer: why (the move: moves.size()).
  Status status = Status::kBadArgument;  ///< Answered (every move passes, or one fails), no answer, bad argument.
  Reports reports;                       ///< The reports made during the call (row: the move).
};

/// Checks a move from start to target (CheckProgram of the kinematics with
/// one move). No answer when the start configuration does not reach the
/// start pose (report 608) or the check has none (650: limits that are not
/// numbers or cross, more than 1,000,000 samples, target axes whose tool
/// pose is not finite; uncheckable says which). Bad argument: start axes
/// whose tool pose is not finite (report 651), a value that is not finite,
/// a step that is not positive, a threshold that is negative, the
/// configuration flag not 0 or 1, kind not 0 or 1, a configuration outside
/// -1 to 7, a start or target pose angle too large to convert (reported,
/// 660).
MoveCheckResult CheckMove(const ArmValues& arm, const MoveStart& start, const MoveTarget& target,
                          const MoveOptionValues& options);

/// Checks a program: each move from where the one before ended; after a
/// move that fails, from its target where the arm can stand there, else the
/// program stops (CheckProgram of the kinematics).
ProgramCheckResult CheckProgram(const ArmValues& arm, const MoveStart& start, const std::vector<MoveTarget>& moves,
                                const MoveOptionValues& options);

}  // namespace operations
}  // namespace vantrel
