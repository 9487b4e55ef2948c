/*
 * Checks robot moves by sampling them and stopping at the first sample that breaks a limit, comes
 * too near a singular position, changes configuration, jumps or is out of reach. Linear moves are
 * interpolated as tool frames and solved backwards at each sample; axis moves are interpolated in
 * the axes and need only the forward chain. CheckProgram runs moves in sequence, handing the axes
 * reached by one to the next as its start. Axis arrays are 1-based and in degrees, and a result's
 * samples end with the failing one.
 */
#include "kinematics/move_check.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "frames/detail/frame_elements.h"
#include "frames/detail/pose_frame.h"
#include "kinematics/detail/arm_chain.h"
#include "kinematics/arm_configuration.h"
#include "kinematics/detail/arm_inverse.h"
#include "kinematics/arm_jacobian.h"
#include "kinematics/arm_solutions.h"
#include "kinematics/configured_pose.h"
#include "kinematics/finite_values.h"
#include "kinematics/detail/move_path.h"
#include "numeric/detail/hypot3.h"

namespace vantrel {

using namespace detail;
namespace {

constexpr double kTurnDegrees = 360.0;
// More samples than this for one move is no answer (a step far too small for
// the move, or a move of astronomic length).
constexpr double kMostSteps = 1e6;
// A configuration counts as nearer only when its largest move is smaller by
// more than this, in degrees, so that solutions that coincide do not count.
constexpr double kNearerBy = 1e-9;

// Parts of a step that rounding may add to a move's length or angle.
constexpr double kStepSlack = 1e-9;

const double kNotANumber = std::numeric_limits<double>::quiet_NaN();

bool AxesFinite(const double* axes) {
  for (int i = 1; i <= 6; ++i) {
    if (!std::isfinite(axes[i])) return false;
  }
  return true;
}

bool OptionsValid(const MoveCheckOptions& o) {
  const double thresholds[7] = {o.wristThreshold, o.elbowThreshold, o.shoulderThreshold, o.jumpPerLength,
                                o.jumpPerDegree,  o.limitTolerance, 0.0};
  // Zero is accepted: CrossedSingularity takes a zero threshold as that check being off, and the
  // jump test is skipped when both its rates are zero. The negated comparison also rejects
  // not-a-number.
  for (double threshold : thresholds) {
    if (!(threshold >= 0.0) || !std::isfinite(threshold)) return false;
  }
  // The step sizes are divisors for the sample count, so unlike the thresholds they must be above
  // zero.
  return o.stepLength > 0.0 && o.stepAngle > 0.0 && std::isfinite(o.stepLength) && std::isfinite(o.stepAngle);
}

// Limits that are numbers, the lower not above the upper; infinite ones
// leave an axis free.
bool LimitsValid(const ArmGeometry& arm) {
  for (int i = 1; i <= 6; ++i) {
    if (!(arm.lowerLimits[i] <= arm.upperLimits[i])) return false;
  }
  return true;
}

// value moved by whole turns to the value nearest to previous.
double TurnedNear(double value, double previous) {
  // From a previous 175, a value of -170 gives 345 / 360, rounded to 1, and becomes 190: a move of
  // 15 degrees instead of 345.
  return value + std::nearbyint((previous - value) / kTurnDegrees) * kTurnDegrees;
}

double LargestMove(const double* a, const double* b) {
  double largest = 0.0;
  // std::max keeps the running value when the difference is not a number, so such an axis would go
  // unnoticed; callers must rule out unreachable solutions themselves.
  for (int i = 1; i <= 6; ++i) largest = std::max(largest, std::fabs(a[i] - b[i]));
  return largest;
}

void CopyAxes(const double* from, double* to) {
  // Element 0 is set rather than copied, so the source's unused slot is not read.
  for (int i = 0; i <= 6; ++i) to[i] = i == 0 ? 0.0 : from[i];
}

// The first axis beyond its limit, or 0.
int AxisBeyondLimit(const ArmGeometry& arm, const double* axes, double tolerance, MoveCheck& result) {
  for (int i = 1; i <= 6; ++i) {
    // A value exactly on the widened limit passes. The side and the limit go into result here,
    // while the axis number is returned for the caller to store.
    if (axes[i] > arm.upperLimits[i] + tolerance) {
      result.upper = true;
      result.limit = arm.upperLimits[i];
      return i;
    }
    if (axes[i] < arm.lowerLimits[i] - tolerance) {
      result.upper = false;
      result.limit = arm.lowerLimits[i];
      return i;
    }
  }
  return 0;
}

// The nearest singular position below its threshold, or kNone.
Singularity NearSingularity(const ArmGeometry& arm, const double* axes, const MoveCheckOptions& o, double& amount) {
  const SingularityDistances d = SingularityDistancesAt(&arm, axes);
  const struct {
    Singularity which;
    double distance;
    double threshold;
  } checks[4] = {{Singularity::kWrist, d.wrist, o.wristThreshold},
                 {Singularity::kElbowStretched, d.elbowStretched, o.elbowThreshold},
                 {Singularity::kElbowFolded, d.elbowFolded, o.elbowThreshold},
                 {Singularity::kShoulder, d.shoulder, o.shoulderThreshold}};
  // When several distances are below their thresholds, the table order decides which one is
  // reported: wrist, stretched elbow, folded elbow, then shoulder.
  for (const auto& check : checks) {
    if (check.distance < check.threshold) {
      amount = check.distance;
      return check.which;
    }
  }
  return Singularity::kNone;
}

void Fail(MoveCheck& result, double fraction, MoveCause cause) {
  // Sets only what all failures share; the axis, singularity, amount and configurations are the
  // caller's to fill in. The refusal is cleared because a failure is an answer.
  result.status = MoveStatus::kFails;
  result.refusal = MoveRefusal::kNone;
  result.fraction = fraction;
  result.cause = cause;
}

// Limits and singular positions of one sample; true when one fails.
bool SampleFails(const ArmGeometry& arm, const double* axes, double fraction, const MoveCheckOptions& options,
                 MoveCheck& result) {
  // The limit test comes first, so a sample that is both beyond a limit and near a singular
  // position is reported as a limit failure.
  const int axis = AxisBeyondLimit(arm, axes, options.limitTolerance, result);
  if (axis != 0) {
    Fail(result, fraction, MoveCause::kAxisLimit);
    result.axis = axis;
    return true;
  }
  double amount = 0.0;
  const Singularity singularity = NearSingularity(arm, axes, options, amount);
  if (singularity != Singularity::kNone) {
    Fail(result, fraction, MoveCause::kSingularity);
    result.singularity = singularity;
    result.amount = amount;
    return true;
  }
  return false;
}

// The mirror solution across one bit becomes nearer where the move passes
// the singular position between that bit's two sides: reported as that
// singular position when its check is on.
bool CrossedSingularity(const ArmGeometry& arm, const double* axes, uint16_t followed, uint16_t nearer,
                        const MoveCheckOptions& options, double fraction, MoveCheck& result) {
  // Only a difference of one bit names a singular position. From 1 to 5 the result is 4, the
  // wrist; from 0 to 6 it is 6, which matches no case, and the caller reports a configuration
  // change instead.
  const uint16_t bit = static_cast<uint16_t>(followed ^ nearer);
  const SingularityDistances d = SingularityDistancesAt(&arm, axes);
  Singularity crossed = Singularity::kNone;
  double distance = 0.0;
  if (bit == ConfiguredPose::kWristFlipped && options.wristThreshold > 0.0) {
    crossed = Singularity::kWrist;
    distance = d.wrist;
  } else if (bit == ConfiguredPose::kSecondElbow && options.elbowThreshold > 0.0) {
    // The elbow bit changes sides at both ends of the elbow's travel, so the end that lies closer
    // is taken as the one crossed.
    const bool stretched = d.elbowStretched <= d.elbowFolded;
    crossed = stretched ? Singularity::kElbowStretched : Singularity::kElbowFolded;
    distance = stretched ? d.elbowStretched : d.elbowFolded;
  } else if (bit == ConfiguredPose::kOverhead && options.shoulderThreshold > 0.0) {
    crossed = Singularity::kShoulder;
    distance = d.shoulder;
  }
  if (crossed == Singularity::kNone) return false;
  Fail(result, fraction, MoveCause::kSingularity);
  result.singularity = crossed;
  result.amount = distance;
  result.toConfiguration = nearer;
  return true;
}

double StepFraction(double k, double steps) { return k == steps ? 1.0 : k / steps; }

void Passes(MoveCheck& result) {
  result.status = MoveStatus::kPasses;
  result.refusal = MoveRefusal::kNone;
  result.fraction = 1.0;
}

// A start with an axis beyond its limit fails at fraction 0, its one sample
// the start axes themselves.
bool StartFails(const ArmGeometry& arm, const double* startAxes, const MoveCheckOptions& options, MoveCheck& result) {
  // This looks at the axes as the caller gave them. A linear move later works with solved values,
  // turned to lie near these, so the start is judged before any solving.
  const int axis = AxisBeyondLimit(arm, startAxes, options.limitTolerance, result);
  if (axis == 0) return false;
  MoveSample sample{0.0, {0.0}};
  CopyAxes(startAxes, sample.axes);
  result.samples.push_back(sample);
  Fail(result, 0.0, MoveCause::kAxisLimit);
  result.axis = axis;
  result.fromConfiguration = ConfigurationOfAxes(&arm, startAxes);
  result.toConfiguration = result.fromConfiguration;
  CopyAxes(startAxes, result.endAxes);
  return true;
}

// The samples a linear move of length and angle takes at the steps given.
double LinearMoveSteps(double length, double angle, double stepLength, double stepAngle) {
  // The slack keeps a move of exactly n steps from taking n + 1 for the
  // rounding of its start pose.
  return std::max({1.0, std::ceil(length / stepLength - kStepSlack), std::ceil(angle / stepAngle - kStepSlack)});
}

// Too many samples: the step's fault when the default steps would do.
MoveRefusal TooManySamples(double defaultSteps) {
  // The caller passes the count the default step sizes would need, so a move too long even for
  // those is told apart from a step set too small.
  return defaultSteps <= kMostSteps ? MoveRefusal::kStepTooSmall : MoveRefusal::kTooManySamples;
}

// Solves all eight configurations at every sample but follows only the one chosen at the first.
// The other seven serve to detect that another solution has become the nearer one. On failure
// endAxes holds the last sample that passed all checks, or the start axes if none did.
MoveCheck CheckLinearMoveTo(const ArmGeometry& arm, const Pose* frames, const double* startAxes,
                            const FrameElements& to, const MoveCheckOptions& options) {
  MoveCheck result;
  CopyAxes(startAxes, result.startAxes);
  if (!OptionsValid(options) || !LimitsValid(arm) || !AxesFinite(startAxes) || !ArmFinite(arm, frames)) {
    return result;
  }
  FrameElements from;
  ToolInBase(arm, frames, startAxes, from);
  // Finite axes and lengths can still overflow when multiplied, so the computed frame is tested as
  // well.
  if (!TopRowsFinite(from)) {
    result.refusal = MoveRefusal::kStartNotFinite;
    return result;
  }
  if (!TopRowsFinite(to)) {
    result.refusal = MoveRefusal::kTargetNotFinite;
    return result;
  }
  if (StartFails(arm, startAxes, options, result)) return result;
  const double length = Hypot3(to[1][4] - from[1][4], to[2][4] - from[2][4], to[3][4] - from[3][4]);
  const double angle = RotationAngleDegrees(from, to);
  // A length of 100 at step 10 and an angle of 45 at step 5 need 10 and 9 steps; the larger, 10,
  // is used, which makes 11 samples with the start.
  const double steps = LinearMoveSteps(length, angle, options.stepLength, options.stepAngle);
  // A length that overflowed gives an infinite count, which has to be refused here because the
  // loop below would not end.
  if (!(steps <= kMostSteps)) {
    const MoveCheckOptions defaults;
    result.refusal = TooManySamples(LinearMoveSteps(length, angle, defaults.stepLength, defaults.stepAngle));
    return result;
  }
  // The largest axis move accepted between two samples, in degrees. With rates of 0.5 per length
  // and 2 per degree, a length of 100 and an angle of 5 in 10 steps allow 0.5 * 10 + 2 * 0.5 = 6.
  const double allowance = options.jumpPerLength * (length / steps) + options.jumpPerDegree * (angle / steps);
  const Pose baseInRoot = frames[0].Inverse() * frames[1];

  double previous[7];
  CopyAxes(startAxes, previous);
  CopyAxes(startAxes, result.endAxes);
  uint16_t followed = 0;
  // The cap keeps a move of up to a million steps from reserving all its memory when it may fail
  // early; beyond it the vector grows as needed.
  result.samples.reserve(static_cast<size_t>(std::min(steps + 1.0, 4096.0)));
  // steps is a whole number no greater than kMostSteps, which a double counts exactly, so k meets
  // it and the end of the move is always sampled unless a failure comes first.
  for (double k = 0.0; k <= steps; k += 1.0) {
    const double fraction = StepFraction(k, steps);
    FrameElements target;
    LinearMoveFrame(from, to, fraction, target);
    FrameElements wrist;
    WristFromTarget(arm, baseInRoot, target, frames[2], wrist);
    ArmSolution solutions[8];
    AllAxesFromWrist(arm, wrist, solutions);

    // Every reachable configuration with its values turned nearest to the
    // sample before, and its largest move from there.
    double turned[8][7];
    double largest[8];
    for (int c = 0; c < 8; ++c) {
      turned[c][0] = 0.0;
      for (int i = 1; i <= 6; ++i) turned[c][i] = TurnedNear(solutions[c].axes[i], previous[i]);
      // Unreachable solutions get not-a-number here, since LargestMove would return 0 for them and
      // make them look nearest.
      largest[c] = solutions[c].reachable == 1 ? LargestMove(turned[c], previous) : kNotANumber;
    }
    if (k == 0.0) {
      // The start's configuration: the one whose solution lies nearest to the
      // start axes.
      int nearest = -1;
      for (int c = 0; c < 8; ++c) {
        // The strict comparison keeps the lower configuration number when two solutions are
        // equally near.
        if (solutions[c].reachable == 1 && (nearest < 0 || largest[c] < largest[nearest])) nearest = c;
      }
      // With nothing reachable, the configuration read from the start axes is reported and the
      // sample then fails as out of reach.
      followed = static_cast<uint16_t>(nearest < 0 ? ConfigurationOfAxes(&arm, startAxes) : nearest);
      result.fromConfiguration = followed;
      result.toConfiguration = followed;
    }
    // The axes start as not-a-number so that an unreachable sample is still recorded, with its
    // fraction but without values that could pass for a position.
    MoveSample sample{fraction, {0.0, kNotANumber, kNotANumber, kNotANumber, kNotANumber, kNotANumber, kNotANumber}};
    if (solutions[followed].reachable != 1) {
      result.samples.push_back(sample);
      Fail(result, fraction, MoveCause::kOutOfReach);
      return result;
    }
    const double* axes = turned[followed];
    CopyAxes(axes, sample.axes);
    // Stored before the checks, so that a failing sample is in the list too.
    result.samples.push_back(sample);
    if (SampleFails(arm, axes, fraction, options, result)) return result;
    // The first sample is left out because the followed configuration was chosen there as the
    // nearest.
    if (options.checkConfiguration && k > 0.0) {
      int nearer = -1;
      for (int c = 0; c < 8; ++c) {
        if (c == followed || solutions[c].reachable != 1) continue;
        // A solution beyond its limits is no position the arm could change to, so it does not
        // count as nearer.
        if (AxesWithinLimitsTolerance(turned[c], &arm, options.limitTolerance) != 1) continue;
        // If the followed solution has to move 12 degrees and another only 3, the other becomes
        // the candidate; among several candidates the one with the smallest move is kept.
        if (largest[c] < largest[followed] - kNearerBy && (nearer < 0 || largest[c] < largest[nearer])) nearer = c;
      }
      if (nearer >= 0) {
        if (CrossedSingularity(arm, axes, followed, static_cast<uint16_t>(nearer), options, fraction, result)) {
          return result;
        }
        Fail(result, fraction, MoveCause::kConfigurationChange);
        result.toConfiguration = static_cast<uint16_t>(nearer);
        return result;
      }
    }
    // This test comes last, so a large move that goes with a singular position or a configuration
    // change is reported under that cause.
    if (k > 0.0 && (options.jumpPerLength > 0.0 || options.jumpPerDegree > 0.0)) {
      int jumping = 0;
      // Starting from the allowance makes the scan end on the largest excess: with 6 allowed and
      // moves of 4, 9 and 7, axis 2 is reported with 9.
      double jump = allowance;
      for (int i = 1; i <= 6; ++i) {
        const double move = std::fabs(axes[i] - previous[i]);
        if (move > jump) {
          jump = move;
          jumping = i;
        }
      }
      if (jumping != 0) {
        Fail(result, fraction, MoveCause::kAxisJump);
        result.axis = jumping;
        result.amount = jump;
        return result;
      }
    }
    // Advanced only once every check has passed; the next sample's turns and moves are measured
    // from here.
    CopyAxes(axes, previous);
    CopyAxes(axes, result.endAxes);
  }
  Passes(result);
  return result;
}

// The tool's largest travel and turn between neighbouring samples of an axis
// move in steps.
void AxisMoveSpacing(const ArmGeometry& arm, const Pose* frames, const double* start, const double* end,
                     double steps, double& travel, double& turn) {
  travel = 0.0;
  turn = 0.0;
  FrameElements before;
  ToolInBase(arm, frames, start, before);
  // Each sample is compared with the one before it, not with the start, so travel is the longest
  // straight distance between neighbours.
  for (double k = 1.0; k <= steps; k += 1.0) {
    const double fraction = StepFraction(k, steps);
    double axes[7] = {0.0};
    for (int i = 1; i <= 6; ++i) axes[i] = (1.0 - fraction) * start[i] + fraction * end[i];
    FrameElements tool;
    ToolInBase(arm, frames, axes, tool);
    const double distance = Hypot3(tool[1][4] - before[1][4], tool[2][4] - before[2][4], tool[3][4] - before[3][4]);
    travel = std::max(travel, distance);
    turn = std::max(turn, RotationAngleDegrees(before, tool));
    before = tool;
  }
}

// The samples of an axis move: enough for each axis to move at most the step
// angle, then more where the tool travels or turns farther than a step.
double AxisMoveSteps(const ArmGeometry& arm, const Pose* frames, const double* start, const double* end,
                     double stepLength, double stepAngle) {
  double steps = std::max(1.0, std::ceil(LargestMove(start, end) / stepAngle));
  // Each round measures the spacing at the current count and raises it if needed. After four
  // rounds the last count is used unmeasured, and a count above kMostSteps ends the loop for the
  // caller to refuse.
  for (int round = 0; round < 4 && steps <= kMostSteps; ++round) {
    double travel = 0.0;
    double turn = 0.0;
    AxisMoveSpacing(arm, frames, start, end, steps, travel, turn);
    const double over = std::max(travel / stepLength, turn / stepAngle);
    if (!(over > 1.0)) break;
    // The 5 percent extra covers spacing that does not shrink exactly in proportion to the count:
    // 10 steps that are 1.5 times too wide become ceil(15.75) = 16.
    steps = std::ceil(steps * over * 1.05);
  }
  return steps;
}

}  // namespace

int StartAxesFromPose(const ArmGeometry* geometry, const Pose* frames, const Pose& pose, uint16_t configuration,
                      double* axes) {
  if (!ArmFinite(*geometry, frames) || !PoseFinite(pose)) return 0;
  FrameElements target;
  FillFrameElements(target, pose);
  FrameElements wrist;
  // frames holds root, base and tool in that order; the base is brought into the root frame the
  // same way as in FillArmChain, so both directions agree.
  WristFromTarget(*geometry, frames[0].Inverse() * frames[1], target, frames[2], wrist);
  return AxesFromWrist(*geometry, wrist, configuration, axes);
}

MoveCheck CheckLinearMove(const ArmGeometry* geometry, const Pose* frames, const double* startAxes,
                          const Pose& endPose, const MoveCheckOptions& options) {
  if (!PoseFinite(endPose)) return MoveCheck();
  FrameElements to;
  FillFrameElements(to, endPose);
  return CheckLinearMoveTo(*geometry, frames, startAxes, to, options);
}

// Moves every axis in proportion from start to end, so no inverse solution is needed and reach
// cannot fail. The tool's path matters only for choosing the number of samples. End values are
// taken as given, without moving them to a nearer turn.
MoveCheck CheckAxisMove(const ArmGeometry* geometry, const Pose* frames, const double* startAxes,
                        const double* endAxes, const MoveCheckOptions& options) {
  const ArmGeometry& arm = *geometry;
  MoveCheck result;
  CopyAxes(startAxes, result.startAxes);
  if (!OptionsValid(options) || !LimitsValid(arm) || !AxesFinite(startAxes) || !AxesFinite(endAxes) ||
      !ArmFinite(arm, frames)) {
    return result;
  }
  FrameElements from;
  ToolInBase(arm, frames, startAxes, from);
  if (!TopRowsFinite(from)) {
    result.refusal = MoveRefusal::kStartNotFinite;
    return result;
  }
  if (StartFails(arm, startAxes, options, result)) return result;
  const double steps = AxisMoveSteps(arm, frames, startAxes, endAxes, options.stepLength, options.stepAngle);
  if (!(steps <= kMostSteps)) {
    const MoveCheckOptions defaults;
    // The count is worked out again with the default steps only to decide which refusal to give.
    result.refusal =
        TooManySamples(AxisMoveSteps(arm, frames, startAxes, endAxes, defaults.stepLength, defaults.stepAngle));
    return result;
  }

  const uint16_t startConfiguration = ConfigurationOfAxes(&arm, startAxes);
  result.fromConfiguration = startConfiguration;
  result.toConfiguration = startConfiguration;
  CopyAxes(startAxes, result.endAxes);
  result.samples.reserve(static_cast<size_t>(std::min(steps + 1.0, 4096.0)));
  for (double k = 0.0; k <= steps; k += 1.0) {
    const double fraction = StepFraction(k, steps);
    MoveSample sample{fraction, {0.0}};
    // At fraction 1 the start's weight is 0, so the last sample is the end axes exactly.
    for (int i = 1; i <= 6; ++i) sample.axes[i] = (1.0 - fraction) * startAxes[i] + fraction * endAxes[i];
    result.samples.push_back(sample);
    if (SampleFails(arm, sample.axes, fraction, options, result)) return result;
    // Compared with the start's configuration rather than the previous sample's, as the first
    // difference already ends the check.
    const uint16_t configuration = ConfigurationOfAxes(&arm, sample.axes);
    if (options.checkConfiguration && configuration != startConfiguration) {
      // Samples that step over a singular position's band still passed it.
      if (CrossedSingularity(arm, sample.axes, startConfiguration, configuration, options, fraction, result)) {
        return result;
      }
      Fail(result, fraction, MoveCause::kConfigurationChange);
      result.toConfiguration = configuration;
      return result;
    }
    CopyAxes(sample.axes, result.endAxes);
  }
  Passes(result);
  return result;
}

// Finds where the program goes on after a failed move, as if its target had been reached. A pose
// target is solved in the configuration the failed move began with and turned near its last good
// axes.
int RestartAxes(const ArmGeometry* geometry, const Pose* frames, const ProgramMove& move, const MoveCheck& check,
                const MoveCheckOptions& options, double* axes) {
  if (move.targetIsAxes) {
    CopyAxes(move.axes, axes);
  } else {
    if (StartAxesFromPose(geometry, frames, move.pose, check.fromConfiguration, axes) != 1) return 0;
    for (int i = 1; i <= 6; ++i) axes[i] = TurnedNear(axes[i], check.endAxes[i]);
  }
  // Axes beyond the limits are refused because the next move would only fail at its own start.
  return AxesFinite(axes) && AxesWithinLimitsTolerance(axes, geometry, options.limitTolerance) == 1 ? 1 : 0;
}

std::vector<MoveCheck> CheckProgram(const ArmGeometry* geometry, const Pose* frames, const double* startAxes,
                                    const std::vector<ProgramMove>& moves, const MoveCheckOptions& options) {
  std::vector<MoveCheck> results;
  double current[7];
  CopyAxes(startAxes, current);
  for (const ProgramMove& move : moves) {
    MoveCheck check;
    if (move.kind == MoveKind::kLinear) {
      if (move.targetIsAxes) {
        FrameElements to;
        // Axes that are not finite leave check without an answer, which ends the program below.
        if (AxesFinite(move.axes)) {
          ToolInBase(*geometry, frames, move.axes, to);
          check = CheckLinearMoveTo(*geometry, frames, current, to, options);
        }
      } else {
        check = CheckLinearMove(geometry, frames, current, move.pose, options);
      }
    } else if (move.targetIsAxes) {
      check = CheckAxisMove(geometry, frames, current, move.axes, options);
    } else {
      double end[7] = {0.0};
      // A pose target for an axis move does not say which solution to use, so the arm keeps the
      // configuration it is in.
      const uint16_t configuration = ConfigurationOfAxes(geometry, current);
      if (!AxesFinite(current) || !PoseFinite(move.pose)) {
        // No answer.
      } else if (StartAxesFromPose(geometry, frames, move.pose, configuration, end) != 1) {
        // The target itself has no solution, so the failure is placed at the end of the move and
        // no samples are taken.
        Fail(check, 1.0, MoveCause::kOutOfReach);
        check.fromConfiguration = configuration;
        check.toConfiguration = configuration;
        CopyAxes(current, check.endAxes);
        CopyAxes(current, check.startAxes);
      } else {
        // Without this an axis at 175 sent to -170 would turn 345 degrees back instead of 15 on to
        // 190.
        for (int i = 1; i <= 6; ++i) end[i] = TurnedNear(end[i], current[i]);
        check = CheckAxisMove(geometry, frames, current, end, options);
      }
    }
    // Stored before deciding whether to go on, so the list ends with the move that stopped the
    // program and can be shorter than moves.
    results.push_back(check);
    if (check.status == MoveStatus::kPasses) {
      // A failed move does not end the program if RestartAxes finds a place to go on from; it then
      // writes current itself, and a move without an answer always stops.
      CopyAxes(check.endAxes, current);
    } else if (check.status == MoveStatus::kNoAnswer ||
               RestartAxes(geometry, frames, move, check, options, current) != 1) {
      break;
    }
  }
  return results;
}

}  // namespace vantrel
