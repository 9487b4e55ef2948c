/*
 * Builds the identity transform and does the quaternion arithmetic for rigid poses. Canonical sign
 * and matrix-to-quaternion conversion go to the detail functions; the remaining functions
 * calculate directly, without checking or normalising their input.
 */
#include "frames/rigid_transform.h"

#include <cmath>

#include "frames/detail/rotation_quaternion.h"

namespace vantrel {

RigidTransform IdentityTransform() {
  RigidTransform t{};
  for (int i = 0; i < 3; ++i) t.rotation[i][i] = 1.0;
  return t;
}

Quaternion CanonicalQuaternion(const Quaternion& q) { return detail::CanonicalSign(q); }

Quaternion QuaternionOfRotation(const double (&r)[3][3]) { return detail::ShepperdQuaternion(r); }

void RotationOfQuaternion(const Quaternion& q, double (&r)[3][3]) {
  const double xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const double xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const double wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  // This form of the diagonal holds only for unit length. With w = z = 0.7071, zz and wz are 0.5,
  // giving r[0][0] = 0 and r[1][0] = 1.
  r[0][0] = 1.0 - 2.0 * (yy + zz);
  r[0][1] = 2.0 * (xy - wz);
  r[0][2] = 2.0 * (xz + wy);
  r[1][0] = 2.0 * (xy + wz);
  r[1][1] = 1.0 - 2.0 * (xx + zz);
  r[1][2] = 2.0 * (yz - wx);
  r[2][0] = 2.0 * (xz - wy);
  r[2][1] = 2.0 * (yz + wx);
  r[2][2] = 1.0 - 2.0 * (xx + yy);
}

Quaternion MultiplyQuaternions(const Quaternion& a, const Quaternion& b) {
  Quaternion p;
  p.w = a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z;
  p.x = a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y;
  p.y = a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x;
  p.z = a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w;
  return p;
}

Quaternion ConjugateQuaternion(const Quaternion& q) { return Quaternion{q.w, -q.x, -q.y, -q.z}; }

double QuaternionAngle(const Quaternion& q) {
  const double s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
  // Since q and -q are the same rotation, |w| keeps the angle at most π.
  return 2.0 * std::atan2(s, std::fabs(q.w));
}

}  // namespace vantrel
