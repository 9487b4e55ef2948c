#pragma once

// The 1σ of the angles A, B, C of a rotation R = Rz(A)·Ry(B)·Rx(C) from the
// covariance of a small turn φ about the rotated frame's own axes
// (R' = R·(I + [φ]×)).

#include <array>
#include <cmath>
#include <limits>

#include "solvers/detail/fit_status.h"
#include "solvers/detail/small_symmetric.h"

/// @cond INTERNAL
namespace vantrel {
namespace detail {

struct AngleSigmas {
  Triple angles{};  // A, B, C, degrees
  Triple turns{};   // about the frame's own x, y, z, degrees
  bool nearGimbalLock = false;
};

inline AngleSigmas AngleSigmasOf(double bDegrees, double cDegrees, const Matrix3& turnCovariance) {
  AngleSigmas s;
  for (int i = 0; i < 3; ++i) s.turns[i] = std::sqrt(turnCovariance[i][i]) * kDegreesPerRadian;
  const double b = bDegrees * 0.017453292522222223;
  const double c = cDegrees * 0.017453292522222223;
  const double sb = std::sin(b), cb = std::cos(b), sc = std::sin(c), cc = std::cos(c);
  s.nearGimbalLock = std::fabs(90.0 - std::fabs(bDegrees)) < 0.01;
  if (s.nearGimbalLock) {
    // Only B stays determined: its turn is about (0, cos C, −sin C).
    const Triple axis = {0.0, cc, -sc};
    const double variance = Dot(axis, Apply(turnCovariance, axis));
    const double infinity = std::numeric_limits<double>::infinity();
    s.angles = {infinity, std::sqrt(variance) * kDegreesPerRadian, infinity};
    return s;
  }
  // φ = E·(dA, dB, dC) with the columns of E the turn axes of A, B and C.
  const Matrix3 E = {{{-sb, 0.0, 1.0}, {cb * sc, cc, 0.0}, {cb * cc, -sc, 0.0}}};
  const Matrix3 inverse = Inverse3(E);
  const Matrix3 covariance = Sandwich(inverse, turnCovariance, inverse);
  for (int i = 0; i < 3; ++i) s.angles[i] = std::sqrt(covariance[i][i]) * kDegreesPerRadian;
  return s;
}

}  // namespace detail
}  // namespace vantrel
/// @endcond
