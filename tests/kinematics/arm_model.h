#pragma once

#include <cmath>

#include "frames/angles.h"
#include "frames/frame.h"
#include "frames/pose.h"
#include "kinematics/arm_geometry.h"

namespace vantrel {
namespace testing {

// A plausible mid-size arm: lengths in mm, limits in degrees.
inline ArmGeometry MidSizeArm() {
  return ArmGeometry{150.0, 600.0, 120.0, 640.0, 100.0, 450.0,
                     {0.0, 185.0, 65.0, 155.0, 350.0, 130.0, 350.0},
                     {0.0, -185.0, -140.0, -120.0, -350.0, -130.0, -350.0}};
}

// Forward model of the arm for axis values in degrees (1-based): the tool
// pose in the base frame. frames holds root in world, base in world and tool
// in flange. The wrist point lies behind axis 1 when the radial distance from
// axis 2 is below -d0, as when axis 1 reaches over.
inline Pose ForwardTarget(const ArmGeometry& arm, const Pose* frames, const double* q) {
  const double theta1 = -q[1] * kRadiansPerDegree;
  const double theta2 = -q[2] * kRadiansPerDegree;
  const double theta3 = -q[3] * kRadiansPerDegree;
  // Shoulder to wrist point in the arm's plane: (radial, height).
  const double along = arm.upperArmLength + arm.forearmOffset * std::cos(theta3) - arm.forearmLength * std::sin(theta3);
  const double across = arm.forearmLength * std::cos(theta3) + arm.forearmOffset * std::sin(theta3);
  const double radial = along * std::cos(theta2) - across * std::sin(theta2);
  const double height = along * std::sin(theta2) + across * std::cos(theta2);
  const double fromAxis1 = radial + arm.shoulderOffset;
  const Pose wristPoint(fromAxis1 * std::cos(theta1), fromAxis1 * std::sin(theta1), height, 0, 0, 0);
  // Forearm, then the wrist as Rz(-q4)·Ry(q5)·Rz(q6).
  const Pose forearm(0, 0, 0, -q[1], q[2] + q[3] + 90.0, 0);
  const Pose wrist = (Pose(0, 0, 0, -q[4], 0, 0) * Pose(0, 0, 0, 0, q[5], 0)) * Pose(0, 0, 0, q[6], 0, 0);
  const Pose wristInShoulder = wristPoint * (forearm * wrist);
  const Pose flangeInRoot =
      Pose(0, 0, arm.shoulderHeight, 0, 0, 0) * (wristInShoulder * Pose(0, 0, arm.flangeDistance, 0, 0, 0));
  const Pose baseInRoot = frames[0].Inverse() * frames[1];
  return (baseInRoot.Inverse() * flangeInRoot) * frames[2];
}

}  // namespace testing
}  // namespace vantrel
