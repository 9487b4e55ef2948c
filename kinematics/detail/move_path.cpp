/*
 * Interpolates between two tool frames and measures the turn between them. LinearMoveFrame blends
 * the positions linearly and leaves the rotation to RotationAlongShortestArc, which goes through
 * unit quaternions and back to a matrix. Only rows and columns 1 to 3 of the rotation blocks are
 * read, and they must hold proper rotations.
 */
#include "kinematics/detail/move_path.h"

#include <algorithm>
#include <cmath>

#include "frames/angles.h"

namespace vantrel {
namespace detail {
namespace {

struct Quaternion {
  double w, x, y, z;
};

// The unit quaternion of a rotation block, from its largest diagonal form.
Quaternion FromRotation(const FrameElements& m) {
  const double trace = m[1][1] + m[2][2] + m[3][3];
  Quaternion q{};
  // Here s is four times w, and in the other branches four times the component taken from the
  // diagonal, so the divisor stays well away from zero. A half turn about z has the diagonal -1,
  // -1, 1: the last branch gets s = 4 and z = 1.
  if (trace > 0.0) {
    const double s = 2.0 * std::sqrt(1.0 + trace);
    q = {0.25 * s, (m[3][2] - m[2][3]) / s, (m[1][3] - m[3][1]) / s, (m[2][1] - m[1][2]) / s};
  } else if (m[1][1] > m[2][2] && m[1][1] > m[3][3]) {
    const double s = 2.0 * std::sqrt(1.0 + m[1][1] - m[2][2] - m[3][3]);
    q = {(m[3][2] - m[2][3]) / s, 0.25 * s, (m[1][2] + m[2][1]) / s, (m[1][3] + m[3][1]) / s};
  } else if (m[2][2] > m[3][3]) {
    const double s = 2.0 * std::sqrt(1.0 + m[2][2] - m[1][1] - m[3][3]);
    q = {(m[1][3] - m[3][1]) / s, (m[1][2] + m[2][1]) / s, 0.25 * s, (m[2][3] + m[3][2]) / s};
  } else {
    const double s = 2.0 * std::sqrt(1.0 + m[3][3] - m[1][1] - m[2][2]);
    q = {(m[2][1] - m[1][2]) / s, (m[1][3] + m[3][1]) / s, (m[2][3] + m[3][2]) / s, 0.25 * s};
  }
  const double norm = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
  return {q.w / norm, q.x / norm, q.y / norm, q.z / norm};
}

void ToRotation(const Quaternion& q, FrameElements& m) {
  const double w = q.w, x = q.x, y = q.y, z = q.z;
  m[1][1] = 1.0 - 2.0 * (y * y + z * z);
  m[1][2] = 2.0 * (x * y - w * z);
  m[1][3] = 2.0 * (x * z + w * y);
  m[2][1] = 2.0 * (x * y + w * z);
  m[2][2] = 1.0 - 2.0 * (x * x + z * z);
  m[2][3] = 2.0 * (y * z - w * x);
  m[3][1] = 2.0 * (x * z - w * y);
  m[3][2] = 2.0 * (y * z + w * x);
  m[3][3] = 1.0 - 2.0 * (x * x + y * y);
}

}  // namespace

void RotationAlongShortestArc(const FrameElements& from, const FrameElements& to, double t, FrameElements& result) {
  const Quaternion a = FromRotation(from);
  Quaternion b = FromRotation(to);
  double cosine = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
  if (cosine < 0.0) {
    // q and −q are the same rotation; the nearer sign gives the shorter arc.
    b = {-b.w, -b.x, -b.y, -b.z};
    cosine = -cosine;
  }
  double wa = 1.0 - t;
  double wb = t;
  // Closer than this the sine nears zero and the division would magnify rounding; the plain
  // weights 1 - t and t differ negligibly there, and the result is normalised below.
  if (cosine < 0.9999999) {
    const double angle = std::acos(std::min(cosine, 1.0));
    const double sine = std::sin(angle);
    // The quaternion angle is half the turn: for rotations 90 degrees apart it is 45, and t = 0.5
    // gives both weights sin 22.5 / sin 45 = 0.541.
    wa = std::sin((1.0 - t) * angle) / sine;
    wb = std::sin(t * angle) / sine;
  }
  Quaternion q{wa * a.w + wb * b.w, wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z};
  const double norm = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
  q = {q.w / norm, q.x / norm, q.y / norm, q.z / norm};
  ToRotation(q, result);
}

double RotationAngleDegrees(const FrameElements& from, const FrameElements& to) {
  // R = fromᵀ · to; the angle from its trace and its skew part together.
  double r[4][4] = {};
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) {
      for (int k = 1; k <= 3; ++k) r[i][j] += from[k][i] * to[k][j];
    }
  }
  const double sx = r[3][2] - r[2][3];
  const double sy = r[1][3] - r[3][1];
  const double sz = r[2][1] - r[1][2];
  // The skew part has twice the sine as its length and the trace gives the cosine. Using both
  // keeps the angle accurate near 0 and 180, where an arc cosine alone loses digits; a half turn
  // gives sine 0, cosine -1 and so 180.
  const double sine = 0.5 * std::sqrt(sx * sx + sy * sy + sz * sz);
  const double cosine = 0.5 * (r[1][1] + r[2][2] + r[3][3] - 1.0);
  return std::atan2(sine, cosine) * kDegreesPerRadian;
}

void LinearMoveFrame(const FrameElements& from, const FrameElements& to, double t, FrameElements& result) {
  for (int i = 1; i <= 3; ++i) result[i][4] = (1.0 - t) * from[i][4] + t * to[i][4];
  // This leaves column 4 and row 4 alone, so the position written above survives and row 4 has to
  // be filled in below.
  RotationAlongShortestArc(from, to, t, result);
  result[4][1] = 0.0;
  result[4][2] = 0.0;
  result[4][3] = 0.0;
  result[4][4] = 1.0;
}

}  // namespace detail
}  // namespace vantrel
