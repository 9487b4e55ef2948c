#include "solvers/tool_axis_orientation.h"

#include <cmath>

#include "frames/angles.h"
#include "frames/frame.h"
#include "numeric/vector.h"

namespace vantrel {

Pose OrientationFromToolAxis(Pose pose, int restrict, int useInverse, char axis) {
  const bool xVariant = axis == 'X' || axis == 'x';
  Frame M = useInverse == 1 ? Frame(pose.Inverse()) : Frame(pose);
  for (int i = 1; i <= 3; ++i) {
    if (xVariant) {
      // M · Ry(+90°): new X = old Z reversed, new Z = old X.
      const double t = M[i][3];
      M[i][3] = M[i][1];
      M[i][1] = -t;
    } else {
      // M · Rx(180°): Y and Z reversed.
      M[i][3] = -M[i][3];
      M[i][2] = -M[i][2];
    }
  }
  Pose P(M);

  if (restrict != 0) {
    if (xVariant) {
      P.C = 0.0;
    } else {
      // Angles (0, B, C) whose Z column (sin B·cos C, -sin C, cos B·cos C) is
      // the turned Z axis v, column 3 of M; the plain atan2 has no
      // small-argument guard.
      Vector v(3);
      for (int i = 1; i <= 3; ++i) v[i] = M[i][3];
      double b;
      if (v[3] == 0.0) {
        b = kHalfPi;
      } else {
        b = std::atan2(v[1] / v[3], 1.0);
      }
      double c;
      if (b == 0.0) {
        c = std::atan2(-v[2], v[3]);
      } else {
        c = std::atan2(-v[2], v[1] / std::sin(b));
      }
      P.A = 0.0;
      P.B = b * kDegreesPerRadian;
      P.C = c * kDegreesPerRadian;
    }
  }

  P.X = 0.0;
  P.Y = 0.0;
  P.Z = 0.0;
  return P;
}

}  // namespace vantrel
