#pragma once

#include <cmath>
#include <string>

#include <gtest/gtest.h>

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

// A 4×4 homogeneous matrix in plain doubles, m[i][j] with i, j from 0 to 3.
struct Matrix4 {
  double m[4][4];
};

inline Matrix4 Multiply(const Matrix4& a, const Matrix4& b) {
  Matrix4 p{};
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      for (int k = 0; k < 4; ++k) p.m[i][j] += a.m[i][k] * b.m[k][j];
    }
  }
  return p;
}

// The rotation about z (axis 2) or y (axis 1) by an angle in radians.
inline Matrix4 Rotation(int axis, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  if (axis == 2) return Matrix4{{{c, -s, 0, 0}, {s, c, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  return Matrix4{{{c, 0, s, 0}, {0, 1, 0, 0}, {-s, 0, c, 0}, {0, 0, 0, 1}}};
}

inline Matrix4 FromPose(const Pose& p) {
  const Frame f(p);
  Matrix4 m{};
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) m.m[i][j] = f[i + 1][j + 1];
  }
  return m;
}

inline Matrix4 RigidInverse(const Matrix4& a) {
  Matrix4 inv{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) inv.m[i][j] = a.m[j][i];
    for (int k = 0; k < 3; ++k) inv.m[i][3] -= a.m[k][i] * a.m[k][3];
  }
  inv.m[3][3] = 1.0;
  return inv;
}

inline Pose ToPose(const Matrix4& a) {
  Frame f;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) f[i + 1][j + 1] = a.m[i][j];
  }
  return Pose(f);
}

// The flange in the root frame for axis values in degrees (1-based), in
// plain arithmetic: the wrist point from the arm's plane, the hand rotation
// Rz(-q1)·Ry(q2 + q3 + 90)·Rz(-q4)·Ry(q5)·Rz(q6), and the flange d4 beyond
// the wrist point along the hand's z axis.
inline Matrix4 FlangeInRoot(const ArmGeometry& arm, const double* q) {
  double r[7];
  for (int i = 1; i <= 6; ++i) r[i] = q[i] * kRadiansPerDegree;
  const double theta1 = -r[1], theta2 = -r[2], theta3 = -r[3];
  // Axis 2 to the wrist point in the arm's plane: (radial, height).
  const double along = arm.upperArmLength + arm.forearmOffset * std::cos(theta3) - arm.forearmLength * std::sin(theta3);
  const double across = arm.forearmLength * std::cos(theta3) + arm.forearmOffset * std::sin(theta3);
  const double radial = along * std::cos(theta2) - across * std::sin(theta2);
  const double height = along * std::sin(theta2) + across * std::cos(theta2);
  const double fromAxis1 = radial + arm.shoulderOffset;

  Matrix4 hand = Rotation(2, theta1);
  hand = Multiply(hand, Rotation(1, r[2] + r[3] + 90.0 * kRadiansPerDegree));
  hand = Multiply(hand, Rotation(2, -r[4]));
  hand = Multiply(hand, Rotation(1, r[5]));
  hand = Multiply(hand, Rotation(2, r[6]));
  const double wrist[3] = {fromAxis1 * std::cos(theta1), fromAxis1 * std::sin(theta1), height + arm.shoulderHeight};
  for (int i = 0; i < 3; ++i) hand.m[i][3] = wrist[i] + arm.flangeDistance * hand.m[i][2];
  return hand;
}

// The tool pose in the base frame for axis values in degrees (1-based).
// frames holds root in world, base in world and tool in flange.
inline Pose ForwardTarget(const ArmGeometry& arm, const Pose* frames, const double* q) {
  const Matrix4 baseInRoot = Multiply(RigidInverse(FromPose(frames[0])), FromPose(frames[1]));
  return ToPose(Multiply(RigidInverse(baseInRoot), Multiply(FlangeInRoot(arm, q), FromPose(frames[2]))));
}

// Translation within 1e-6 and rotation elements within 1e-9, or the given
// tolerances.
inline void ExpectSameFrame(const Pose& actual, const Pose& expected, const std::string& name,
                            double translation = 1e-6, double rotation = 1e-9) {
  const Frame a(actual), e(expected);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_NEAR(a[i][4], e[i][4], translation) << name << ", row " << i;
    for (int j = 1; j <= 3; ++j) EXPECT_NEAR(a[i][j], e[i][j], rotation) << name << ", element " << i << j;
  }
}

}  // namespace testing
}  // namespace vantrel
