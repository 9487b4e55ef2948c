/*
 * Solves the arm backwards, from a tool target to axis values, on plain matrices. WristFromTarget
 * strips tool, flange and shoulder height off the target, ArmAxesToWrist places the wrist point
 * with axes 1 to 3, HandFromWrist takes those three turns out of the orientation, and axes 4 to 6
 * come from what remains. The order is fixed, as each step reads the result of the one before.
 */
#include "kinematics/detail/arm_inverse.h"

#include <cmath>
#include <limits>

#include "frames/angles.h"
#include "frames/detail/pose_frame.h"
#include "kinematics/detail/arm_chain.h"
#include "kinematics/axis_values.h"
#include "kinematics/configured_pose.h"

namespace vantrel {
namespace detail {

bool InGuardBand(const Pose& p) {
  return p.A == 0.0 && std::fabs(std::cos(FrameRadians(p.B))) < 0.00011 * (1.0 + 1e-6);
}

bool ProductLosesRotation(const Pose& left, const Pose& right, const Pose& product) {
  // The cheap angle test comes first, so the matrices are built only for products the guard may
  // have touched.
  if (!InGuardBand(product)) return false;
  FrameElements a;
  FillFrameElements(a, left);
  FrameElements b;
  FillFrameElements(b, right);
  FrameElements m;
  MultiplyFiniteFrames(a, b, m);
  return GuardLosesRotation(m);
}

bool InverseLosesRotation(const Pose& p, const Pose& inverse) {
  if (!InGuardBand(inverse)) return false;
  FrameElements a;
  FillFrameElements(a, p);
  FrameElements m;
  FillRigidInverse(a, m);
  return GuardLosesRotation(m);
}

int ArmAxesToWrist(const ArmGeometry& arm, double X, double Y, double Z, uint16_t configuration, double* axes) {
  const double d0 = arm.shoulderOffset;
  const double d1 = arm.upperArmLength;
  const double d2 = arm.forearmOffset;
  const double d3 = arm.forearmLength;
  const double rho = std::sqrt(Y * Y + X * X);
  double theta1;
  double r;
  if ((configuration & ConfiguredPose::kOverhead) != 0) {
    // Axis 1 faces away from the wrist point, which then lies rho + d0 from
    // axis 2 and behind it: the radial distance is negative.
    theta1 = std::atan2(-Y, -X);
    // With d0 = 100 and a wrist point at X = 400, Y = 0, r is 300 facing the point and -500 facing
    // away from it.
    r = -(rho + d0);
  } else {
    theta1 = std::atan2(Y, X);
    r = rho - d0;
  }

  // Elbow: s is the sine of the angle the elbow opens beyond the straight arm.
  const double k = (Z * Z + r * r - d2 * d2 - d1 * d1 - d3 * d3) / (2 * d1);
  // L is the distance from axis 3 to the wrist point. If it or d1 is zero, s comes out infinite or
  // not a number, and the negated test below returns 0.
  const double L = std::sqrt(d2 * d2 + d3 * d3);
  const double s = k / L;
  // |s| = 1 is the fully stretched or folded arm and still reachable.
  if (!(std::fabs(s) <= 1)) return 0;

  const double G = std::sqrt(1 - s * s);
  const double beta = std::atan2(d2 / L, d3 / L);
  // Both elbow positions have the same sine and opposite cosines: s = 0.5 gives 30 degrees, or 150
  // for the second elbow. At |s| = 1 the two coincide.
  const double gamma = (configuration & ConfiguredPose::kSecondElbow) != 0 ? std::atan2(s, -G) : std::atan2(s, G);
  const double theta3 = beta - gamma;

  // u and w are the wrist point's coordinates along the upper arm and across it; theta2 is the
  // angle that turns (u, w) onto the wanted (r, Z).
  const double u = d1 + d2 * std::cos(theta3) - d3 * std::sin(theta3);
  const double w = d3 * std::cos(theta3) + d2 * std::sin(theta3);
  const double theta2 = std::atan2(u * Z - w * r, w * Z + u * r);

  axes[1] = -theta1;
  axes[2] = -theta2;
  axes[3] = -theta3;
  RadiansToDegrees(axes, 3);
  return 1;
}

void WristFromTarget(const ArmGeometry& arm, const Pose& baseInRoot, const FrameElements& targetInBase,
                     const Pose& toolInFlange, FrameElements& wrist) {
  FrameElements base;
  FillFrameElements(base, baseInRoot);
  FrameElements tool;
  FillFrameElements(tool, toolInFlange);
  FrameElements flangeInTool;
  FillRigidInverse(tool, flangeInTool);
  FrameElements targetInRoot;
  MultiplyFiniteFrames(base, targetInBase, targetInRoot);
  MultiplyFiniteFrames(targetInRoot, flangeInTool, wrist);
  // d4 back along the flange axis to the wrist point, d5 down to axis 2.
  for (int i = 1; i <= 3; ++i) wrist[i][4] = wrist[i][4] - arm.flangeDistance * wrist[i][3];
  wrist[3][4] = wrist[3][4] - arm.shoulderHeight;
}

void HandFromWrist(const double* axes, const FrameElements& wrist, FrameElements& hand) {
  FrameElements turn;
  FillFrameElements(turn, Pose(0.0, 0.0, 0.0, -axes[1], 0.0, 0.0));
  FrameElements tilt;
  FillFrameElements(tilt, Pose(0.0, 0.0, 0.0, 0.0, axes[2] + axes[3] + 90.0, 0.0));
  FrameElements forearm;
  MultiplyFiniteFrames(turn, tilt, forearm);
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) {
      double sum = 0.0;
      // The indices of forearm are swapped to read its transpose, which for a rotation is its
      // inverse.
      for (int k = 1; k <= 3; ++k) sum = sum + forearm[k][i] * wrist[k][j];
      hand[i][j] = sum;
    }
    hand[i][4] = 0.0;
    hand[4][i] = 0.0;
  }
  hand[4][4] = 1.0;
}

void NormalizeAxis3(const ArmGeometry& arm, double* axes) {
  const double found = axes[3];
  double moved = found;
  if (found <= -180.0) {
    moved = found + 360.0;
  } else if (found > 180.0) {
    moved = found - 360.0;
  }
  const double lower = arm.lowerLimits[3] - kLimitTolerance;
  const double upper = arm.upperLimits[3] + kLimitTolerance;
  // A found -190 becomes 170 if the limits allow that; with limits of -200 to 100 it stays -190.
  if (lower <= moved && moved <= upper) axes[3] = moved;
}

namespace {

// Axes 4 to 6 for the hand rotation, in degrees, then the finiteness check
// and the normalisation of A3.
int FinishAxes(const ArmGeometry& arm, const FrameElements& hand, uint16_t configuration, double* axes) {
  WristAxes(hand, configuration, axes);
  // Axes 1 to 3 are already in degrees from ArmAxesToWrist; only the wrist's three are still in
  // radians.
  for (int i = 4; i <= 6; ++i) axes[i] = axes[i] * kDegreesPerRadian;
  for (int i = 1; i <= 6; ++i) {
    if (!std::isfinite(axes[i])) return 0;
  }
  // A whole turn of axis 3 leaves the forearm's direction as it was, so axes 4 to 6, found with
  // the old value, still fit.
  NormalizeAxis3(arm, axes);
  return 1;
}

}  // namespace

int AxesFromWrist(const ArmGeometry& arm, const FrameElements& wrist, uint16_t configuration, double* axes) {
  if (ArmAxesToWrist(arm, wrist[1][4], wrist[2][4], wrist[3][4], configuration, axes) == 0) return 0;
  FrameElements hand;
  HandFromWrist(axes, wrist, hand);
  return FinishAxes(arm, hand, configuration, axes);
}

int AllAxesFromWrist(const ArmGeometry& arm, const FrameElements& wrist, ArmSolution* solutions) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  int reachable = 0;
  // The hand rotation depends on bits 0 and 1 only; bit 2 takes the other
  // wrist from the same rotation.
  for (uint16_t arm3 = 0; arm3 < 4; ++arm3) {
    double upper[7] = {nan, nan, nan, nan, nan, nan, nan};
    const int reached = ArmAxesToWrist(arm, wrist[1][4], wrist[2][4], wrist[3][4], arm3, upper);
    FrameElements hand;
    // Out of reach, hand stays unfilled; the loop below leaves each such entry before reading it.
    if (reached == 1) HandFromWrist(upper, wrist, hand);
    for (uint16_t flip = 0; flip < 2; ++flip) {
      // The configuration is also the index: arm3 = 2 with flip = 1 gives 2 | 4 = 6, so solutions
      // needs room for eight entries.
      const uint16_t configuration = static_cast<uint16_t>(arm3 | (flip * ConfiguredPose::kWristFlipped));
      ArmSolution& solution = solutions[configuration];
      solution.configuration = configuration;
      solution.reachable = 0;
      solution.withinLimits = 0;
      for (double& axis : solution.axes) axis = nan;
      if (reached != 1) continue;
      // Each wrist gets its own copy, because FinishAxes may move axis 3 as well as write axes 4
      // to 6.
      double axes[7] = {nan, upper[1], upper[2], upper[3], nan, nan, nan};
      if (FinishAxes(arm, hand, configuration, axes) != 1) continue;
      for (int i = 1; i <= 6; ++i) solution.axes[i] = axes[i];
      solution.reachable = 1;
      solution.withinLimits = AxesWithinLimitsTolerance(solution.axes, &arm, kLimitTolerance);
      ++reachable;
    }
  }
  return reachable;
}

}  // namespace detail
}  // namespace vantrel
