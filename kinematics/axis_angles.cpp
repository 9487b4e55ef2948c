#include "kinematics/axis_angles.h"

#include <cmath>
#include <ostream>

#include "frames/angles.h"
#include "frames/frame.h"
#include "kinematics/axis_values.h"
#include "kinematics/finite_values.h"
#include "platform/console.h"

namespace vantrel {
namespace {

// The pure translation by h along z.
Pose Tz(double h) { return Pose(0.0, 0.0, h, 0.0, 0.0, 0.0); }

}  // namespace

int AxisAnglesFromPose(const ArmGeometry* geometry, const Pose* frames, const ConfiguredPose* target,
                       double* axes) {
  const ArmGeometry arm = *geometry;
  const double d0 = arm.shoulderOffset;
  const double d1 = arm.upperArmLength;
  const double d2 = arm.forearmOffset;
  const double d3 = arm.forearmLength;
  const double d4 = arm.flangeDistance;
  const double d5 = arm.shoulderHeight;
  const Pose& rootInWorld = frames[0];
  const Pose& baseInWorld = frames[1];
  const Pose& toolInFlange = frames[2];
  const uint16_t configuration = target->configuration;
  const bool finite = ArmFinite(arm, frames) && PoseFinite(target->pose);

  // Flange in the root frame, then the wrist point measured from the height of
  // axis 2, with the flange's orientation.
  const Pose flangeInRoot = ((rootInWorld.Inverse() * baseInWorld) * target->pose) * toolInFlange.Inverse();
  const Pose V = Tz(-d5) * (flangeInRoot * Tz(-d4));
  std::ostream& out = Console();
  // Text that goes nowhere is not built.
  const bool written = !ConsoleDiscarded();
  if (written) out << "hwp_in_iro" << V.ToString();

  const double X = V.X;
  const double Y = V.Y;
  const double Z = V.Z;
  const double rho = std::sqrt(Y * Y + X * X);
  double theta1;
  double r;
  if ((configuration & ConfiguredPose::kOverhead) != 0) {
    // Axis 1 faces away from the wrist point, which then lies rho + d0 from
    // axis 2 and behind it: the radial distance is negative.
    theta1 = std::atan2(-Y, -X);
    r = -(rho + d0);
  } else {
    theta1 = std::atan2(Y, X);
    r = rho - d0;
  }

  // Elbow: s is the sine of the angle the elbow opens beyond the straight arm.
  const double k = (Z * Z + r * r - d2 * d2 - d1 * d1 - d3 * d3) / (2 * d1);
  const double L = std::sqrt(d2 * d2 + d3 * d3);
  const double s = k / L;
  // |s| = 1 is the fully stretched or folded arm and still reachable. A
  // non-finite input or an s that is not a number gives no axes either.
  if (!finite || !(std::fabs(s) <= 1)) return 0;

  const double G = std::sqrt(1 - s * s);
  const double beta = std::atan2(d2 / L, d3 / L);
  const double gamma = (configuration & ConfiguredPose::kSecondElbow) != 0 ? std::atan2(s, -G) : std::atan2(s, G);
  const double theta3 = beta - gamma;

  const double u = d1 + d2 * std::cos(theta3) - d3 * std::sin(theta3);
  const double w = d3 * std::cos(theta3) + d2 * std::sin(theta3);
  const double theta2 = std::atan2(u * Z - w * r, w * Z + u * r);

  axes[1] = -theta1;
  axes[2] = -theta2;
  axes[3] = -theta3;
  RadiansToDegrees(axes, 3);

  // Hand orientation left once axes 1 to 3 are undone.
  const Pose P1(0.0, 0.0, 0.0, -axes[1], 0.0, 0.0);
  const Pose P2(0.0, 0.0, 0.0, 0.0, axes[2] + axes[3] + 90.0, 0.0);
  const Pose O = (P1 * P2).Inverse() * V;

  if (written) {
    out << "O:" << std::endl;
    out << Frame(O).ToString();
    out << std::endl;
    out << "hand_delta_ori:  " << O.ToString() << std::endl;
  }

  // The hand rotation is Rz(-theta4)·Ry(theta5)·Rz(theta6).
  const Frame M(O);
  double theta5 = std::acos(M[3][3]);
  // The flipped wrist takes axis 5 to the other side; axes 4 and 6 then each
  // turn by half a turn through the sign of sin theta5 below, which gives the
  // same hand orientation: Rz(a + pi)·Ry(-b)·Rz(c + pi) = Rz(a)·Ry(b)·Rz(c).
  if (theta5 > 0 && (configuration & ConfiguredPose::kWristFlipped) != 0) theta5 = -theta5;
  double theta4;
  double theta6;
  if (theta5 == 0.0) {
    // Straight wrist: axes 4 and 6 turn about one line and the terms below
    // vanish; axis 4 is kept at 0 and axis 6 takes the whole turn about z.
    theta4 = 0.0;
    theta6 = std::atan2(M[2][1], M[1][1]);
  } else {
    const double sin5 = std::sin(theta5);
    theta6 = -std::atan2(-sin5 * M[3][2], -sin5 * M[3][1]);
    theta4 = -std::atan2(sin5 * M[2][3], sin5 * M[1][3]);
  }

  axes[4] = theta4;
  axes[5] = theta5;
  axes[6] = theta6;
  for (int i = 4; i <= 6; ++i) axes[i] = axes[i] * kDegreesPerRadian;
  // Finite inputs of extreme size can still overflow on the way.
  for (int i = 1; i <= 6; ++i) {
    if (!std::isfinite(axes[i])) return 0;
  }
  return 1;
}

}  // namespace vantrel
