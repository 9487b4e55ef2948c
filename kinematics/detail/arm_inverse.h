#pragma once

#include <cmath>
#include <cstdint>

#include "frames/detail/frame_elements.h"
#include "frames/pose.h"
#include "kinematics/arm_geometry.h"
#include "kinematics/arm_solutions.h"
#include "kinematics/configured_pose.h"

namespace vantrel {
namespace detail {

// The steps of the axis-angle computation on plain 4×4 arrays, without
// console text. The wrist pose is the flange orientation in the root frame
// with the wrist point as its translation, measured from the height of axis 2.

/// True where Pose(const Frame&) may have set A to 0 by its guard: A exactly
/// 0 and |cos B| below 0.00011 (with 1e-6 of it to spare for the rounding of
/// B). Such a pose has lost up to 1.1e-4 rad of its rotation.
bool InGuardBand(const Pose& p);

/// True when the guard of Pose(const Frame&) fires on the frame elements m
/// (|M11| and |M21| below 0.00011) and costs more than 1e-12 rad: setting A
/// to 0 is exact when M21 is 0 and loses about |M21| otherwise.
template <class Elements>
bool GuardLosesRotation(const Elements& m) {
  const double m21 = std::fabs(m[2][1]);
  return std::fabs(m[1][1]) < 0.00011 && m21 < 0.00011 && m21 > 1e-12;
}

/// True when product, the Pose product left * right, lost rotation under the
/// guard (GuardLosesRotation on the frame product).
bool ProductLosesRotation(const Pose& left, const Pose& right, const Pose& product);

/// True when inverse, the Pose inverse of p, lost rotation under the guard.
bool InverseLosesRotation(const Pose& p, const Pose& inverse);

/// Axes 1 to 3 in degrees (axes[1] to axes[3]) for the wrist point (X, Y, Z)
/// in the configuration's bits 0 and 1, with the formulas of
/// AxisAnglesFromPose. Returns 0, writing nothing, when the point is out of
/// reach or s is not a number; 1 otherwise.
int ArmAxesToWrist(const ArmGeometry& arm, double X, double Y, double Z, uint16_t configuration, double* axes);

/// The sine of axis 5 below which its arc cosine loses more than about
/// 1e-12 rad: M33 carries a rounding error of about 1.1e-16, which the arc
/// cosine divides by sin A5 (|A5| within about 0.0063 degrees of 0 or 180).
constexpr double kStraightWristSine = 0.00011;

/// The sine of axis 5 below which the wrist counts as straight: setting axis 5
/// to 0 (or 180) there loses no more than that many radians.
constexpr double kStraightWristZero = 1e-12;

/// Axes 4 to 6 in radians for a hand rotation M whose axis 5 has the sine
/// `sine` (the length of M13, M23) below kStraightWristSine: axis 4 from column
/// 3, then axes 5 and 6 from arc tangents of Rz(theta4)·M = Ry(theta5)·Rz(theta6),
/// whose column 3 is (sin theta5, 0, cos theta5) and whose row 2 is
/// (sin theta6, cos theta6, 0). Axis 6 then makes up for any error of axis 4,
/// which the wrist's near-straight position leaves ill-determined. Below
/// kStraightWristZero the wrist counts as straight: axis 4 is 0 and axis 6
/// takes the whole turn about z.
template <class Elements>
void NearlyStraightWristAxes(const Elements& M, double sine, uint16_t configuration, double* axes) {
  const bool flipped = (configuration & ConfiguredPose::kWristFlipped) != 0;
  double theta4 = 0.0;
  double theta5 = 0.0;
  double theta6 = std::atan2(M[2][1], M[1][1]);
  if (sine < kStraightWristZero && M[3][3] < 0) {
    // Bent back on itself, axis 5 at 180: Ry(180) turns row 1, row 2 stays.
    theta5 = flipped ? -std::atan2(0.0, -1.0) : std::atan2(0.0, -1.0);
    theta6 = std::atan2(M[2][1], M[2][2]);
  } else if (sine >= kStraightWristZero) {
    // The flipped wrist tilts the other way: axis 4 half a turn on.
    const double side = flipped ? -1.0 : 1.0;
    theta4 = -std::atan2(side * M[2][3], side * M[1][3]);
    const double c4 = std::cos(theta4);
    const double s4 = std::sin(theta4);
    theta5 = std::atan2(c4 * M[1][3] - s4 * M[2][3], M[3][3]);
    theta6 = std::atan2(s4 * M[1][1] + c4 * M[2][1], s4 * M[1][2] + c4 * M[2][2]);
  }
  axes[4] = theta4;
  axes[5] = theta5;
  axes[6] = theta6;
}

/// Axes 4 to 6 in radians from the hand rotation M (rows and columns 1 to 3),
/// with the formulas of AxisAnglesFromPose: axis 5 from its arc cosine,
/// negative for bit 2; a straight wrist gives axis 4 = 0. Within the band of
/// kStraightWristSine, NearlyStraightWristAxes instead.
template <class Elements>
void WristAxes(const Elements& M, uint16_t configuration, double* axes) {
  const double sine = std::sqrt(M[1][3] * M[1][3] + M[2][3] * M[2][3]);
  if (sine < kStraightWristSine) {
    NearlyStraightWristAxes(M, sine, configuration, axes);
    return;
  }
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
}

/// The wrist pose for a target frame of the tool in the base (rows 1 to 3
/// read), carried as matrices: Frame(baseInRoot) · target ·
/// Frame(toolInFlange)⁻¹, then d4 back along the flange's z axis and d5 down.
/// baseInRoot is root⁻¹ · base as the Pose product forms it, the same pose
/// the forward routine uses.
void WristFromTarget(const ArmGeometry& arm, const Pose& baseInRoot, const FrameElements& targetInBase,
                     const Pose& toolInFlange, FrameElements& wrist);

/// The hand rotation left once axes 1 to 3 (degrees in axes[1] to axes[3])
/// are undone from the wrist pose's rotation, as matrices: (Rz(−A1) ·
/// Ry(A2 + A3 + 90))ᵀ · wrist. Writes rows and columns 1 to 3 of hand.
void HandFromWrist(const double* axes, const FrameElements& wrist, FrameElements& hand);

/// A3 moved by a whole turn into (−180, 180] where the moved value lies
/// within its limits (kLimitTolerance beyond counting as within); otherwise
/// A3 is left as found (it comes out in (−270, 180) for lengths d2, d3 ≥ 0).
void NormalizeAxis3(const ArmGeometry& arm, double* axes);

/// The axes of one configuration for a wrist pose, carried as matrices:
/// axes 1 to 6 in degrees, A3 normalised. Returns 1; 0 when out of reach or
/// an axis is not finite (axes then not valid). Writes no console text.
int AxesFromWrist(const ArmGeometry& arm, const FrameElements& wrist, uint16_t configuration, double* axes);

/// The eight configurations for one wrist pose, carried as matrices, in the
/// form AllAxisAnglesFromPose writes (withinLimits with kLimitTolerance).
/// Returns the number reachable. Writes no console text.
int AllAxesFromWrist(const ArmGeometry& arm, const FrameElements& wrist, ArmSolution* solutions);

}  // namespace detail
}  // namespace vantrel
