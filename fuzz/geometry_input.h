#pragma once

#include "frames/pose.h"
#include "fuzz/fuzz_input.h"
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

}  // namespace fuzzing
}  // namespace vantrel
