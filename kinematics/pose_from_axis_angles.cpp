#include "kinematics/pose_from_axis_angles.h"

#include <cmath>
#include <limits>

#include "frames/frame.h"
#include "kinematics/finite_values.h"
#include "numeric/finite.h"

namespace vantrel {
namespace {

bool InputsFinite(const ArmGeometry& arm, const Pose* frames, const double* axes) {
  return AllFinite(axes + 1, 6) && ArmFinite(arm, frames);
}

Pose NotANumberPose() {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  return Pose(nan, nan, nan, nan, nan, nan);
}

bool RowsFinite(const Matrix& m) {
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 4; ++j) {
      if (!std::isfinite(m[i][j])) return false;
    }
  }
  return true;
}

}  // namespace

Pose PoseFromAxisAngles(const ArmGeometry* geometry, const Pose* frames, const double* axes) {
  const ArmGeometry arm = *geometry;
  if (!InputsFinite(arm, frames, axes)) return NotANumberPose();
  const Pose& rootInWorld = frames[0];
  const Pose& baseInWorld = frames[1];
  const Pose& toolInFlange = frames[2];

  // One frame per link, from the root to the flange. Axis 1 turns about z by
  // -axes[1]; axes 2 and 3 turn about the link's y axis; the hand starts a
  // quarter turn about y from the forearm, so that its z axis lies along the
  // forearm's x axis; then the wrist Rz(-axes[4])·Ry(axes[5])·Rz(axes[6]).
  const Frame shoulder(Pose(0.0, 0.0, arm.shoulderHeight, -axes[1], 0.0, 0.0));
  const Frame upperArm(Pose(arm.shoulderOffset, 0.0, 0.0, 0.0, axes[2], 0.0));
  const Frame forearm(Pose(arm.upperArmLength, 0.0, 0.0, 0.0, axes[3], 0.0));
  const Frame wristPoint(Pose(arm.forearmOffset, 0.0, arm.forearmLength, 0.0, 90.0, 0.0));
  const Frame axis4(Pose(0.0, 0.0, 0.0, -axes[4], 0.0, 0.0));
  const Frame axis5(Pose(0.0, 0.0, 0.0, 0.0, axes[5], 0.0));
  const Frame flange(Pose(0.0, 0.0, arm.flangeDistance, axes[6], 0.0, 0.0));
  // The frames are multiplied as matrices and converted to a Pose once, so
  // that no intermediate link passes through the angle extraction.
  const Matrix flangeInRoot = shoulder * (upperArm * (forearm * (wristPoint * (axis4 * (axis5 * flange)))));

  // The base in the root frame as AxisAnglesFromPose forms it.
  const Pose baseInRoot = rootInWorld.Inverse() * baseInWorld;
  const Matrix toolInBase = Frame(baseInRoot).Inverse() * (flangeInRoot * Frame(toolInFlange));
  // An angle whose radians overflow makes its frame not finite; the angle
  // extraction would turn such elements into angles of 0.
  if (!RowsFinite(toolInBase)) return NotANumberPose();
  return Pose(Frame(toolInBase));
}

}  // namespace vantrel
