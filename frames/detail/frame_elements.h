#pragma once

#include <cmath>

#include "frames/angles.h"
#include "frames/pose.h"

namespace vantrel {
namespace detail {

// The element formulas that turn a pose into a frame and back, written once
// for a Frame and for the plain arrays of the fast pose product.

/// The 16 elements of a 4×4 frame in a plain array, reached as m[i][j] with
/// i and j from 1 to 4 like a Frame's elements; row and column 0 stay unused.
/// There is no index check: i and j must lie in 0 to 4.
struct FrameElements {
  /// The elements, [i][j] for row i and column j.
  double e[5][5];

  /// Row i, for e[i][j] access.
  double* operator[](int i) { return e[i]; }
  /// Row i, for reading.
  const double* operator[](int i) const { return e[i]; }
};

/// Writes the frame a pose describes into all 16 elements of m (a Frame or
/// FrameElements), R = Rz(A)·Ry(B)·Rx(C) with the products sB·sC and sB·cC
/// formed first; row 4 is 0, 0, 0, 1. Reports nothing.
template <class Elements>
void FillFrameElements(Elements& m, const Pose& p) {
  Elements& M = m;
  M[4][1] = 0.0;
  M[4][2] = 0.0;
  M[4][3] = 0.0;
  M[4][4] = 1.0;
  M[1][4] = p.X;
  M[2][4] = p.Y;
  M[3][4] = p.Z;
  const double a = FrameRadians(p.A);
  const double b = FrameRadians(p.B);
  const double c = FrameRadians(p.C);
  const double cA = std::cos(a), sA = std::sin(a);
  const double cB = std::cos(b), sB = std::sin(b);
  const double cC = std::cos(c), sC = std::sin(c);
  const double sBsC = sB * sC;
  const double sBcC = sB * cC;
  M[1][1] = cA * cB;
  M[1][2] = cA * sBsC - sA * cC;
  M[1][3] = cA * sBcC + sA * sC;
  M[2][1] = sA * cB;
  M[2][2] = sA * sBsC + cA * cC;
  M[2][3] = sA * sBcC - cA * sC;
  M[3][1] = -sB;
  M[3][2] = cB * sC;
  M[3][3] = cB * cC;
}

/// atan2(y, x) with a dead zone: 0 when both magnitudes are below 0.00011;
/// a magnitude of exactly 0.00011 takes the arc tangent. A not-a-number
/// magnitude fails its comparison like a small one.
inline double GuardedArcTangent(double y, double x) {
  if (std::fabs(x) >= 0.00011 || std::fabs(y) >= 0.00011) return std::atan2(y, x);
  return 0.0;
}

/// The angle A in radians of the pose that rows 1 to 3 of m describe, from
/// column 1 alone.
template <class Elements>
inline double PoseRadiansA(const Elements& m) {
  return GuardedArcTangent(m[2][1], m[1][1]);
}

/// The pose that rows 1 to 3 of m describe, given its angle A in radians as
/// PoseRadiansA(m) gives it. Reports nothing.
template <class Elements>
inline Pose PoseFromElementsAndA(const Elements& m, double a) {
  const Elements& M = m;
  Pose p;
  p.X = M[1][4];
  p.Y = M[2][4];
  p.Z = M[3][4];
  const double cA = std::cos(a);
  const double sA = std::sin(a);
  const double b = GuardedArcTangent(-M[3][1], cA * M[1][1] + sA * M[2][1]);
  const double c = GuardedArcTangent(sA * M[1][3] - cA * M[2][3], cA * M[2][2] - sA * M[1][2]);
  p.A = a * kDegreesPerRadian;
  p.B = b * kDegreesPerRadian;
  p.C = c * kDegreesPerRadian;
  return p;
}

/// The pose that rows 1 to 3 of m describe, with the ranges Pose(const
/// Frame&) states. Reports nothing.
template <class Elements>
inline Pose PoseFromElements(const Elements& m) {
  return PoseFromElementsAndA(m, PoseRadiansA(m));
}

/// Reports "Error [::Frame(Matrix)]: Matrix nicht orthogonal" through
/// ReportError, the one report of the rotation check.
void ReportRotationNotOrthogonal();

}  // namespace detail
}  // namespace vantrel
