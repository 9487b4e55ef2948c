#include "frames/rigid_transform.h"

#include <cmath>

namespace vantrel {

RigidTransform IdentityTransform() {
  RigidTransform t{};
  for (int i = 0; i < 3; ++i) t.rotation[i][i] = 1.0;
  return t;
}

Quaternion CanonicalQuaternion(const Quaternion& q) {
  Quaternion c = q;
  bool negate = c.w < 0.0;
  if (c.w == 0.0) {
    const double first = c.x != 0.0 ? c.x : (c.y != 0.0 ? c.y : c.z);
    negate = first < 0.0;
  }
  if (negate) {
    c.w = -c.w;
    c.x = -c.x;
    c.y = -c.y;
    c.z = -c.z;
  }
  // Adding +0 turns -0 into +0 and changes nothing else.
  c.w += 0.0;
  c.x += 0.0;
  c.y += 0.0;
  c.z += 0.0;
  return c;
}

Quaternion QuaternionOfRotation(const double (&r)[3][3]) {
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
  return CanonicalQuaternion(q);
}

void RotationOfQuaternion(const Quaternion& q, double (&r)[3][3]) {
  const double xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const double xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const double wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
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
  return 2.0 * std::atan2(s, std::fabs(q.w));
}

}  // namespace vantrel
