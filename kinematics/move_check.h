#pragma once

#include <cstdint>
#include <vector>

#include "frames/pose.h"
#include "kinematics/arm_geometry.h"
#include "kinematics/axis_values.h"

namespace vantrel {

/// How the arm goes from the start to the end of a move.
enum class MoveKind {
  /// The tool point along the straight line, the orientation along the
  /// shortest arc; the axes follow by the inverse kinematics.
  kLinear,
  /// Every axis from its start to its end value in proportion; the tool's
  /// path follows by the forward kinematics.
  kAxis,
};

/// The thresholds and steps of a move check. Lengths are in the unit of the
/// poses, angles in degrees. A threshold of 0 turns its check off.
struct MoveCheckOptions {
  /// The largest distance the tool point travels from one sample to the next.
  double stepLength = 1.0;
  /// The largest angle the tool turns from one sample to the next.
  double stepAngle = 1.0;
  /// A sample fails when |A5| comes closer than this to 0 (or ±180). Near
  /// the singular positions the axes turn fast for little tool motion; the
  /// axis-move check below catches that, these thresholds the positions
  /// themselves.
  double wristThreshold = 0.1;
  /// A sample fails when A3 comes closer than this to the stretched or the
  /// folded elbow.
  double elbowThreshold = 0.1;
  /// A sample fails when the wrist point comes closer than this to axis 1.
  double shoulderThreshold = 1.0;
  /// Linear moves: a step fails when an axis moves by more than
  /// jumpPerLength · (the tool point's travel in the step) + jumpPerDegree ·
  /// (the tool's turn in the step), in degrees. Both 0 turn the check off.
  double jumpPerLength = 10.0;
  /// See jumpPerLength.
  double jumpPerDegree = 10.0;
  /// How far, in degrees, an axis may pass its limit and still count as
  /// within it.
  double limitTolerance = kLimitTolerance;
  /// Whether a change of configuration fails the move.
  bool checkConfiguration = true;
};

/// The verdict of a move check.
enum class MoveStatus {
  /// Every sample passed every check.
  kPasses,
  /// A sample failed: fraction and cause say where and why.
  kFails,
  /// No answer: a length, frame value, axis value or pose value is not
  /// finite, a limit is not a number or a lower limit lies above its upper
  /// one, a step is not positive, a threshold is negative or not finite, or
  /// the move would take more than 1,000,000 samples.
  kNoAnswer,
};

/// Why a move check has no answer.
enum class MoveRefusal {
  /// It has one (kPasses or kFails).
  kNone,
  /// A length, frame, limit, step or threshold out of range, or a value that
  /// is not finite.
  kInput,
  /// The start axes give no finite tool pose.
  kStartNotFinite,
  /// The target axes of a linear move give no finite tool pose.
  kTargetNotFinite,
  /// More than 1,000,000 samples at the steps given, not at steps of 1 and
  /// 1 degree: the step is too small for the move.
  kStepTooSmall,
  /// More than 1,000,000 samples even at steps of 1 and 1 degree.
  kTooManySamples,
};

/// Why a sample failed.
enum class MoveCause {
  /// Nothing failed (kPasses), or no answer (kNoAnswer).
  kNone,
  /// The target is out of reach in the configuration followed.
  kOutOfReach,
  /// An axis (axis) is beyond its limit (limit; upper says which).
  kAxisLimit,
  /// Another configuration (toConfiguration) reaches the sample with a
  /// smaller largest axis move than the one followed (fromConfiguration),
  /// other than by passing a singular position whose check is on.
  kConfigurationChange,
  /// A singular position (singularity) is nearer than its threshold, or the
  /// move passed it between two samples: the followed solution's mirror
  /// across it (the other wrist, elbow or shoulder side, toConfiguration) is
  /// then the nearer one, and amount is the distance at the sample.
  kSingularity,
  /// An axis (axis) moved by jump degrees in one step, more than the
  /// threshold allows.
  kAxisJump,
};

/// The singular positions a move can come near.
enum class Singularity {
  /// None.
  kNone,
  /// |A5| near 0 (or ±180): axes 4 and 6 turn about one line.
  kWrist,
  /// The elbow stretched: the wrist point at the arm's longest reach.
  kElbowStretched,
  /// The elbow folded: the wrist point at the arm's shortest reach.
  kElbowFolded,
  /// The wrist point near axis 1.
  kShoulder,
};

/// One sample along a move.
struct MoveSample {
  /// The fraction of the move, 0 to 1.
  double fraction;
  /// The axes there, degrees, 1-based (element 0 is 0); not-a-number where
  /// the sample is out of reach.
  double axes[7];
};

/// The answer of a move check.
struct MoveCheck {
  /// Passes, fails or no answer.
  MoveStatus status = MoveStatus::kNoAnswer;
  /// Without an answer: why.
  MoveRefusal refusal = MoveRefusal::kInput;
  /// The fraction of the first failing sample (0 to 1); 1 when the move
  /// passes; 0 without an answer.
  double fraction = 0.0;
  /// Why the sample failed.
  MoveCause cause = MoveCause::kNone;
  /// The axis (1 to 6) for kAxisLimit and kAxisJump, else 0.
  int axis = 0;
  /// kAxisLimit: the limit passed, degrees.
  double limit = 0.0;
  /// kAxisLimit: true for the upper limit, false for the lower one.
  bool upper = false;
  /// The configuration followed (from the start), and for
  /// kConfigurationChange the one nearer at the failing sample.
  uint16_t fromConfiguration = 0;
  /// See fromConfiguration; equal to it unless the configuration changes.
  uint16_t toConfiguration = 0;
  /// kSingularity: which one.
  Singularity singularity = Singularity::kNone;
  /// kSingularity: its distance (degrees, or the length unit for the
  /// shoulder); kAxisJump: the axis move in the step, degrees.
  double amount = 0.0;
  /// The samples from the start up to the end, or up to and including the
  /// failing one.
  std::vector<MoveSample> samples;
  /// The axes where the move ended (the end on kPasses; the last sample that
  /// passed on kFails), 1-based.
  double endAxes[7] = {0, 0, 0, 0, 0, 0, 0};
  /// The axes the move started from, 1-based.
  double startAxes[7] = {0, 0, 0, 0, 0, 0, 0};
};

/// The solution of one configuration for a start pose (tool in base), with no
/// console text and exact at the special positions: axes[1] to axes[6] in
/// degrees. Returns 1, or 0 when the configuration does not reach the pose or
/// an input is not finite.
int StartAxesFromPose(const ArmGeometry* geometry, const Pose* frames, const Pose& pose, uint16_t configuration,
                      double* axes);

/// Checks a linear move from the tool pose at startAxes (degrees, 1-based) to
/// endPose (tool in base). frames as for AxisAnglesFromPose. Samples at
/// equal fractions, as many as keep each step within the step length and
/// angle, follow the configuration of the start with axis values moved by
/// whole turns nearest to the sample before. Each sample is checked, in this
/// order, for reach, limits, the singular positions, a change of
/// configuration and the axis moves of its step. Writes no console text and
/// makes no report but the orthogonality report the pose product root⁻¹ ·
/// base can make for angles of extreme size, as in PoseFromAxisAngles.
MoveCheck CheckLinearMove(const ArmGeometry* geometry, const Pose* frames, const double* startAxes,
                          const Pose& endPose, const MoveCheckOptions& options);

/// Checks an axis move from startAxes to endAxes (degrees, 1-based): every
/// axis in proportion, the samples spaced so that the tool (by the forward
/// kinematics) and each axis move at most the step length and angle per
/// step. Each sample is checked for limits, the singular positions and a
/// change of the configuration the axes stand in (ConfigurationOfAxes); a
/// change to the other side of one singular position whose check is on is
/// named as that singular position (kSingularity) even where the samples
/// step over its threshold. The axes move as commanded, so no axis jumps.
/// Writes no console text.
MoveCheck CheckAxisMove(const ArmGeometry* geometry, const Pose* frames, const double* startAxes,
                        const double* endAxes, const MoveCheckOptions& options);

/// One move of a program: its kind and its target, a pose (tool in base) or
/// axes. A linear move to axes goes to their tool pose; an axis move to a
/// pose goes to the solution of the configuration it starts in, moved by
/// whole turns nearest to the start.
struct ProgramMove {
  /// Linear or axis move.
  MoveKind kind;
  /// True when the target is axes, false when it is pose.
  bool targetIsAxes;
  /// The target pose when targetIsAxes is false.
  Pose pose;
  /// The target axes, degrees, 1-based, when targetIsAxes is true.
  double axes[7];
};

/// Checks the moves of a program in order, each from where the one before
/// ended, the first from startAxes. After a move that fails, the next starts
/// from that move's target as the arm would stand there once the move is
/// mended: the target axes, or a target pose solved in the configuration the
/// failing move followed with each axis turned nearest to where that move
/// last passed (RestartAxes). The program stops after a failing move whose
/// target the arm cannot stand at (out of reach in that configuration, or an
/// axis beyond its limit) and after a move without an answer: the result
/// holds one MoveCheck per move checked, so fewer than moves.size() when it
/// stopped. An axis move to a pose that its start configuration cannot reach
/// fails at fraction 1, out of reach, with no samples; one whose solution
/// lies beyond a limit fails where the axis passes it. A move with an input
/// that is not finite has no answer.
std::vector<MoveCheck> CheckProgram(const ArmGeometry* geometry, const Pose* frames, const double* startAxes,
                                    const std::vector<ProgramMove>& moves, const MoveCheckOptions& options);

/// Where a program goes on after move, whose check failed (see
/// CheckProgram): its target axes, or its target pose solved in
/// check.fromConfiguration with each axis turned by whole turns nearest to
/// check.endAxes, written to axes (1-based).
/// Returns 1, or 0 when the pose is out of reach in that configuration or an
/// axis lies beyond its limit by more than options.limitTolerance.
int RestartAxes(const ArmGeometry* geometry, const Pose* frames, const ProgramMove& move, const MoveCheck& check,
                const MoveCheckOptions& options, double* axes);

}  // namespace vantrel
