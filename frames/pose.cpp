#include "frames/pose.h"

#include <cmath>

#include "frames/angles.h"
#include "frames/frame.h"
#include "platform/text_format.h"

namespace vantrel {
namespace {

// atan2 with a dead zone: 0 when both magnitudes are below 0.00011. A
// not-a-number magnitude fails its comparison like a small one.
double GuardedArcTangent(double y, double x) {
  if (std::fabs(x) >= 0.00011 || std::fabs(y) >= 0.00011) return std::atan2(y, x);
  return 0.0;
}

}  // namespace

Pose::Pose(const Frame& f) {
  const Frame& M = f;
  X = M[1][4];
  Y = M[2][4];
  Z = M[3][4];
  const double a = GuardedArcTangent(M[2][1], M[1][1]);
  const double cA = std::cos(a);
  const double sA = std::sin(a);
  const double b = GuardedArcTangent(-M[3][1], cA * M[1][1] + sA * M[2][1]);
  const double c = GuardedArcTangent(sA * M[1][3] - cA * M[2][3], cA * M[2][2] - sA * M[1][2]);
  A = a * kDegreesPerRadian;
  B = b * kDegreesPerRadian;
  C = c * kDegreesPerRadian;
}

std::string Pose::ToString() const {
  return FormatText("X: %lf, Y %lf, Z %lf, A %lf, B %lf, C %lf", X, Y, Z, A, B, C);
}

Pose Pose::Inverse() const { return Pose(Frame(*this).Inverse()); }

Pose Pose::operator*(const Pose& q) const {
  const Frame right(q);
  const Frame left(*this);
  return Pose(Frame(left * right));
}

}  // namespace vantrel
