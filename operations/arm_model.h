#pragma once

#include "frames/pose.h"
#include "kinematics/arm_geometry.h"
#include "operations/arm_operations.h"

namespace vantrel {
namespace operations {

/// The arm of 36 values as the kinematics routines take it: its geometry and
/// the root, base and tool frames.
struct ArmModel {
  ArmGeometry geometry;  ///< Lengths and limits (elements 1 to 6).
  Pose frames[3];        ///< Root, base, tool in flange.
};

/// The arm model of the 36 values (see ArmValues).
inline ArmModel ArmModelOf(const ArmValues& v) {
  ArmModel arm{};
  arm.geometry.shoulderOffset = v[0];
  arm.geometry.upperArmLength = v[1];
  arm.geometry.forearmOffset = v[2];
  arm.geometry.forearmLength = v[3];
  arm.geometry.flangeDistance = v[4];
  arm.geometry.shoulderHeight = v[5];
  // Element 0 of both limit arrays is never read; axes 1 to 6 follow it.
  for (int i = 0; i < 6; ++i) {
    arm.geometry.upperLimits[i + 1] = v[6 + i];
    arm.geometry.lowerLimits[i + 1] = v[12 + i];
  }
  for (int k = 0; k < 3; ++k) {
    const double* p = v.data() + 18 + 6 * k;
    arm.frames[k] = Pose(p[0], p[1], p[2], p[3], p[4], p[5]);
  }
  return arm;
}

}  // namespace operations
}  // namespace vantrel
