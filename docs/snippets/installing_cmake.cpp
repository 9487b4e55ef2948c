// main.cpp
#include <cstdio>

#include <vantrel/vantrel.h>

#include "frames/pose.h"
#include "frames/shift.h"

int main() {
  // Through the C interface: the pose is updated in place.
  double x = 100, y = 0, z = 0, a = 90, b = 0, c = 0;
  ShiftInBase(0, 10, 0, 0, 0, 0, 0, &x, &y, &z, &a, &b, &c);
  std::printf("%.3f %.3f %.3f %.3f %.3f %.3f\n", x, y, z, a, b, c);

  // Through the toolkit.
  const vantrel::Pose shifted =
      vantrel::ShiftPoseInBase(vantrel::Pose(100, 0, 0, 90, 0, 0), vantrel::Pose(10, 0, 0, 0, 0, 0), "BAS");
  std::printf("%.3f %.3f %.3f\n", shifted.X, shifted.Y, shifted.Z);
  return 0;
}
