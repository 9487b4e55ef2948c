#pragma once

/// @file
/// Hand-eye calibration: where a camera sits relative to the robot, and where
/// its calibration target sits, from robot poses and the camera's views of the
/// target.
///
/// Directions: every transform "A in B" maps coordinates given in A to
/// coordinates in B (its columns are A's axes and origin in B). The robot
/// pose i is "flange in base"; observation i is "target in camera".
///
/// - Eye in hand (camera on the flange): camera = "camera in flange",
///   target = "target in base", and for every i:
///   flange in base · camera in flange · target in camera = target in base.
/// - Eye to hand (camera fixed, target on the flange): camera = "camera in
///   base", target = "target in flange", and for every i:
///   flange in base · target in flange = camera in base · target in camera.
///
/// Cost: the predicted target of pose i, P_i (target in base for eye in hand,
/// target in flange for eye to hand, both through the camera), is compared
/// with the fitted target T: the sum over the poses used of
/// |t(P_i) − t(T)|² + w²·|log(R(T)ᵀ·R(P_i))|², translation residual in length
/// units plus the rotation residual in radians weighted by the length w
/// (HandEyeOptions::rotationWeight). Both routines return the minimum of this
/// cost over both unknowns; they differ only in the closed-form start.

#include <array>
#include <string>
#include <vector>

#include "frames/frame.h"
#include "frames/pose.h"

namespace vantrel {

/// Lengths (robot units, observations after HandEyeOptions::lengthScale)
/// beyond this are refused: they leave no digits for the residuals.
constexpr double kHandEyeLargestLength = 1e12;

/// Where the camera is mounted.
enum class HandEyeMount {
  /// On the flange: the result is camera in flange and target in base.
  kEyeInHand,
  /// Fixed in the cell, the target on the flange: camera in base and target
  /// in flange.
  kEyeToHand
};

/// What the result is worth.
enum class HandEyeStatus {
  /// Camera and target determined, no caveat.
  kAnswered,
  /// Camera and target returned, with the caveats listed.
  kAnsweredWithCaveat,
  /// Nothing sound can be returned; camera and target are the identity.
  kNoAnswer
};

/// The named reasons behind a status other than kAnswered.
enum class HandEyeCaveat {
  /// No answer: the two lists differ in length, a value is not finite, a
  /// length exceeds kHandEyeLargestLength (an observation's translation
  /// after lengthScale), an observation is not a rigid 4×4 transform, or an
  /// option is out of range.
  kInvalidInput,
  /// No answer: fewer than 3 poses (given, or left after rejecting outliers).
  kTooFewPoses,
  /// No answer: no pose turns the flange against the first by
  /// HandEyeOptions::minRotationDegrees or more, so the rotations determine
  /// nothing and the camera's position stays free.
  kPureTranslations,
  /// All rotations are about parallel axes (their axes spread less than
  /// HandEyeOptions::minAxisSpreadDegrees): the translation along the common
  /// axis is undetermined. HandEyeResult::undetermined names it; the camera's
  /// coordinate along it is the given HandEyeOptions::axisValue, or 0 with
  /// an infinite 1σ when none is given.
  kParallelAxes,
  /// The answer is weak: the condition exceeds
  /// HandEyeOptions::weakCondition, or the rotation axes spread less than
  /// 5 times minAxisSpreadDegrees. The 1σ figures say how weak.
  kWeakMotion,
  /// Poses were rejected as outliers (HandEyeResidual::rejected).
  kOutliersRejected,
  /// The refinement stopped at HandEyeOptions::maxIterations before its step
  /// became negligible; with no answer: the arithmetic overflowed.
  kNotConverged,
  /// The residuals are larger than a real calibration gives: the RMS
  /// rotation residual exceeds HandEyeOptions::implausibleDegrees, or the RMS
  /// length residual exceeds HandEyeOptions::implausibleFraction of the RMS
  /// camera-to-target distance. The input is likely wrong: the views' length
  /// unit or scale, robot poses and views swapped, the mount or the views'
  /// form.
  kImplausibleResiduals
};

/// One English sentence for a caveat.
std::string HandEyeCaveatText(HandEyeCaveat caveat);
/// "camera in flange" (eye in hand) or "camera in base" (eye to hand).
std::string HandEyeCameraDirection(HandEyeMount mount);
/// "target in base" (eye in hand) or "target in flange" (eye to hand).
std::string HandEyeTargetDirection(HandEyeMount mount);

/// Settings of a hand-eye calibration; the defaults suit most cells.
struct HandEyeOptions {
  /// Camera on the flange or fixed.
  HandEyeMount mount = HandEyeMount::kEyeInHand;
  /// Multiplies the observations' translations into the robot's length unit
  /// (1000 for observations in metres against poses in millimetres); > 0.
  double lengthScale = 1.0;
  /// The length w (robot units per radian) that weights rotation residuals
  /// in the cost; 0 or less: the root mean square camera-to-target distance
  /// of the scaled observations (1 when that is 0).
  double rotationWeight = 0.0;
  /// Below this angle (degrees) against the first pose a pose counts as not
  /// turned; when no pose turns, the answer is refused (kPureTranslations).
  double minRotationDegrees = 0.5;
  /// Rotation axes spreading less than this (degrees) count as parallel
  /// (kParallelAxes).
  double minAxisSpreadDegrees = 0.5;
  /// True when axisValue gives the camera's coordinate along the common axis
  /// of parallel rotations (for example the camera's height above the base
  /// for a fixed camera over a SCARA); ignored when the axes are not
  /// parallel.
  bool hasAxisValue = false;
  /// The camera's origin along HandEyeUndetermined::cameraAxis, in the
  /// camera's reference (flange or base), robot length units.
  double axisValue = 0.0;
  /// Condition above which the answer is flagged kWeakMotion; 30 is about
  /// what 20 poses with orientations within ±10 degrees give.
  double weakCondition = 30.0;
  /// Outlier rejection, off at 0: a pose whose length residual exceeds this
  /// (robot length units) is rejected, the worst first, one per refit.
  double outlierLength = 0.0;
  /// Outlier rejection, off at 0: a pose whose rotation residual exceeds this
  /// (degrees) is rejected, as for outlierLength.
  double outlierDegrees = 0.0;
  /// Iteration limit of the refinement.
  int maxIterations = 100;
  /// RMS rotation residual (degrees) above which the answer is flagged
  /// kImplausibleResiduals; > 0. Camera pose estimates and robots err by well
  /// under a degree.
  double implausibleDegrees = 5.0;
  /// RMS length residual, as a fraction of the RMS camera-to-target distance
  /// of the scaled observations, above which the answer is flagged
  /// kImplausibleResiduals; > 0. A tenth of the distance is what a turn of
  /// the view by about 5.7 degrees moves the target by. Not checked when
  /// every observation has its target at the camera's origin.
  double implausibleFraction = 0.1;
};

/// The residual of one pose at the result.
struct HandEyeResidual {
  /// |t(P_i) − t(T)|, robot length units.
  double length = 0.0;
  /// The angle of R(T)ᵀ·R(P_i), degrees.
  double degrees = 0.0;
  /// True when the pose was rejected as an outlier and not used in the fit.
  bool rejected = false;
};

/// A direction the motions do not determine.
struct HandEyeUndetermined {
  /// "the translation along the common axis is undetermined".
  std::string name;
  /// The common rotation axis in the camera's reference (flange for eye in
  /// hand, base for eye to hand), unit length, its largest component
  /// positive: the camera may move along it...
  std::array<double, 3> cameraAxis{{0.0, 0.0, 0.0}};
  /// ...while the target moves by the same length along this unit direction
  /// in the target's reference (base for eye in hand, flange for eye to
  /// hand), without changing any residual.
  std::array<double, 3> targetAxis{{0.0, 0.0, 0.0}};
  /// True when HandEyeOptions::axisValue fixed the camera's coordinate along
  /// cameraAxis.
  bool fixedByValue = false;
};

/// The result of a hand-eye calibration.
struct HandEyeResult {
  /// Answered, answered with caveats, or no answer.
  HandEyeStatus status = HandEyeStatus::kNoAnswer;
  /// The caveats, each named once, in the order of HandEyeCaveat.
  std::vector<HandEyeCaveat> caveats;
  /// The mount the result is for.
  HandEyeMount mount = HandEyeMount::kEyeInHand;
  /// Camera in flange (eye in hand) or camera in base (eye to hand), exact.
  Frame cameraFrame;
  /// Target in base (eye in hand) or target in flange (eye to hand), exact.
  Frame targetFrame;
  /// cameraFrame as a pose (X, Y, Z, A, B, C; the angles as Pose(const
  /// Frame&) gives them).
  Pose camera;
  /// targetFrame as a pose.
  Pose target;
  /// 1σ of camera's X, Y, Z (length) and A, B, C (degrees); infinite for a
  /// coordinate the motions leave free. The angles' 1σ come through the
  /// derivatives of Pose(const Frame&), so near B = ±90 those of A and C say
  /// little.
  std::array<double, 6> cameraSigma{{0.0, 0.0, 0.0, 0.0, 0.0, 0.0}};
  /// 1σ of target's X, Y, Z and A, B, C, as cameraSigma.
  std::array<double, 6> targetSigma{{0.0, 0.0, 0.0, 0.0, 0.0, 0.0}};
  /// One entry per given pose, in input order.
  std::vector<HandEyeResidual> residuals;
  /// Root mean square length residual over the poses used.
  double rmsLength = 0.0;
  /// Root mean square rotation residual over the poses used, degrees.
  double rmsDegrees = 0.0;
  /// Largest length residual over the poses used.
  double maxLength = 0.0;
  /// Largest rotation residual over the poses used, degrees.
  double maxDegrees = 0.0;
  /// The w the cost used (robot length units per radian).
  double rotationWeight = 0.0;
  /// sqrt(largest / smallest eigenvalue) of the normal matrix with the
  /// rotation unknowns in w·radians, so all unknowns in length units: 1 is
  /// ideal, large means some combination is barely determined.
  double condition = 0.0;
  /// The angle (degrees) the rotation axes spread: 2·atan(sqrt(s2/s1)) of
  /// the two largest eigenvalues of their weighted scatter; for two equally
  /// strong motions the angle between their axes.
  double axisSpreadDegrees = 0.0;
  /// The cost at the result.
  double cost = 0.0;
  /// Iterations the refinement took.
  int iterations = 0;
  /// The directions the motions leave free; empty when none.
  std::vector<HandEyeUndetermined> undetermined;
};

/// Hand-eye calibration, AX = XB: the camera from the relative motions of
/// all poses against the first (rotation from the null space of the stacked
/// linear equations R_M·R_X = R_X·R_N, projected on the rotations; exact for
/// any rotation, half turns included), the target from the camera, then both
/// refined together over all poses to the minimum of the cost in the file
/// comment. robotPoses[i] is flange in base, observations[i] is target in
/// camera (4×4, translation in the camera's unit, see lengthScale). Invalid
/// input is reported ("HandEye: ..." texts) and gives kNoAnswer; degenerate
/// motions are not reported, only returned as caveats.
HandEyeResult HandEye(const std::vector<Pose>& robotPoses, const std::vector<Frame>& observations,
                      const HandEyeOptions& options = HandEyeOptions());

/// Robot-world and hand-eye calibration together, AX = ZB: flange in base ·
/// camera in flange = target in base · camera in target for eye in hand
/// (flange in base · target in flange = camera in base · target in camera for
/// eye to hand). Both unknown rotations at once from the null space of the
/// stacked linear equations over all poses, both translations from one
/// linear least-squares system, then the refinement of HandEye: the same
/// result fields, the same cost and optimum. With rotations about parallel
/// axes the simultaneous start is not unique; HandEye's start is used then.
HandEyeResult RobotWorldHandEye(const std::vector<Pose>& robotPoses, const std::vector<Frame>& observations,
                                const HandEyeOptions& options = HandEyeOptions());

}  // namespace vantrel
