#pragma once

#include <cmath>

#include "frames/rigid_transform.h"

namespace vantrel {
namespace detail {

// The bodies of QuaternionOfRotation and CanonicalQuaternion, inline so that
// the conversion of long lists runs them without a call per row.

/// q with w >= 0 and, where w is 0, the first non-zero of x, y, z positive;
/// -0 components become +0.
inline Quaternion CanonicalSign(const Quaternion& q) {
  const double first = q.x != 0.0 ? q.x : (q.y != 0.0 ? q.y : q.z);
  const bool negate = q.w < 0.0 || (q.w == 0.0 && first < 0.0);
  // Adding +0 turns -0 into +0 and changes nothing else.
  return Quaternion{(negate ? -q.w : q.w) + 0.0, (negate ? -q.x : q.x) + 0.0, (negate ? -q.y : q.y) + 0.0,
                    (negate ? -q.z : q.z) + 0.0};
}

/// Shepperd's rule: the largest of the trace and the three diagonal elements
/// picks the component taken from a square root (the trace first, then r00,
/// r11, r22 on ties); the others follow from sums and differences of the
/// off-diagonal elements; then normalised and given the canonical sign.
inline Quaternion ShepperdQuaternion(const double (&r)[3][3]) {
  const double trace = r[0][0] + r[1][1] + r[2][2];
  Quaternion q;
  if (trace >= r[0][0] && trace >= r[1][1] && trace >= r[2][2]) {
    const double s = std::sqrt(1.0 + trace);
    const double f = 0.5 / s;
    q.w = 0.5 * s;
    q.x = (r[2][1] - r[1][2]) * f;
    q.y = (r[0][2] - r[2][0]) * f;
    q.z = (r[1][0] - r[0][1]) * f;
  } else if (r[0][0] >= r[1][1] && r[0][0] >= r[2][2]) {
    const double s = std::sqrt(1.0 + r[0][0] - r[1][1] - r[2][2]);
    const double f = 0.5 / s;
    q.x = 0.5 * s;
    q.w = (r[2][1] - r[1][2]) * f;
    q.y = (r[0][1] + r[1][0]) * f;
    q.z = (r[0][2] + r[2][0]) * f;
  } else if (r[1][1] >= r[2][2]) {
    const double s = std::sqrt(1.0 - r[0][0] + r[1][1] - r[2][2]);
    const double f = 0.5 / s;
    q.y = 0.5 * s;
    q.w = (r[0][2] - r[2][0]) * f;
    q.x = (r[0][1] + r[1][0]) * f;
    q.z = (r[1][2] + r[2][1]) * f;
  } else {
    const double s = std::sqrt(1.0 - r[0][0] - r[1][1] + r[2][2]);
    const double f = 0.5 / s;
    q.z = 0.5 * s;
    q.w = (r[1][0] - r[0][1]) * f;
    q.x = (r[0][2] + r[2][0]) * f;
    q.y = (r[1][2] + r[2][1]) * f;
  }
  const double inverse = 1.0 / std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
  q.w *= inverse;
  q.x *= inverse;
  q.y *= inverse;
  q.z *= inverse;
  return CanonicalSign(q);
}

}  // namespace detail
}  // namespace vantrel
