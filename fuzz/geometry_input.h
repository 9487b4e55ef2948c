#pragma once

#include "frames/pose.h"
#include "fuzz/fuzz_input.h"
#include "kinematics/arm_geometry.h"
#include "points/point.h"

namespace vantrel {
namespace fuzzing {

// A point from the next three doubles: x, y, z.
inline Point NextPoint(FuzzInput& input) {
  const double x = input.NextDouble();
  const double y = input.NextDouble();
  const double z = input.NextDouble();
  return Point(x, y, z);
}

// A pose from the next six doubles: X, Y, Z, A, B, C.
inline Pose NextPose(FuzzInput& input) {
  double v[6];
  for (double& value : v) value = input.NextDouble();
  return Pose(v[0], v[1], v[2], v[3], v[4], v[5]);
}

// An arm from the next twenty doubles: the six lengths, then the upper and
// the lower limits of elements 0 to 6.
inline ArmGeometry NextArmGeometry(FuzzInput& input) {
  ArmGeometry geometry;
  geometry.shoulderOffset = input.NextDouble();
  geometry.upperArmLength = input.NextDouble();
  geometry.forearmOffset = input.NextDouble();
  geometry.forearmLength = input.NextDouble();
  geometry.flangeDistance = input.NextDouble();
  geometry.shoulderHeight = input.NextDouble();
  for (int i = 0; i < 7; ++i) geometry.upperLimits[i] = input.NextDouble();
  for (int i = 0; i < 7; ++i) geometry.lowerLimits[i] = input.NextDouble();
  return geometry;
}

}  // namespace fuzzing
}  // namespace vantrel
