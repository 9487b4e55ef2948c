// Shifts the same pose once through the C interface and once through the
// toolkit; prints the version the CMake package reported and both results.
#include <cstdio>

#include <vantrel/vantrel.h>

#include "frames/pose.h"
#include "frames/shift.h"

int main() {
  double x = 100, y = 0, z = 0, a = 90, b = 0, c = 0;
  ShiftInBase(0, 10, 0, 0, 0, 0, 0, &x, &y, &z, &a, &b, &c);

  const vantrel::Pose shifted =
      vantrel::ShiftPoseInBase(vantrel::Pose(100, 0, 0, 90, 0, 0), vantrel::Pose(10, 0, 0, 0, 0, 0), "BAS");

  std::printf("version %s\n", FOUND_VERSION);
  std::printf("c %.6f %.6f %.6f %.6f %.6f %.6f\n", x, y, z, a, b, c);
  std::printf("toolkit %.6f %.6f %.6f %.6f %.6f %.6f\n", shifted.X, shifted.Y, shifted.Z, shifted.A, shifted.B,
              shifted.C);
  return 0;
}
