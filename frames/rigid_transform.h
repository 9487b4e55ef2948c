#pragma once

namespace vantrel {

/// A rigid transformation held exactly as given: the rotation block R
/// (rotation[i][j] is row i, column j, both 0-based) and the translation t,
/// so a point p maps to R·p + t. The conversions of rotation_forms.h meet in
/// it; it carries no check of its own.
struct RigidTransform {
  /// The rotation block, row by row.
  double rotation[3][3];
  /// The translation x, y, z.
  double translation[3];
};

/// The identity: R = I, t = 0.
RigidTransform IdentityTransform();

/// A unit quaternion w + xi + yj + zk.
struct Quaternion {
  /// The scalar part, cos(angle / 2).
  double w;
  /// The vector part along x, axis x · sin(angle / 2).
  double x;
  /// The vector part along y.
  double y;
  /// The vector part along z.
  double z;
};

/// The quaternion of a rotation block, in the canonical sign: w >= 0, and
/// where w is 0 the first non-zero of x, y, z positive (w is then +0). By
/// Shepperd's rule the largest of the trace and the three diagonal elements
/// picks the component that is computed from a square root, the others
/// follow from sums and differences of the off-diagonal elements, and the
/// result is normalised; so it is exact to rounding at every angle, a half
/// turn included. For a block that is orthonormal only within a tolerance
/// the result lies within that tolerance of the nearest rotation. Reports
/// nothing.
Quaternion QuaternionOfRotation(const double (&rotation)[3][3]);

/// q with the canonical sign of QuaternionOfRotation (w >= 0; at w = 0 the
/// first non-zero of x, y, z positive); -0 components become +0. Reports
/// nothing.
Quaternion CanonicalQuaternion(const Quaternion& q);

/// The rotation block of a unit quaternion (q is used as it is, not
/// normalised). Reports nothing.
void RotationOfQuaternion(const Quaternion& q, double (&rotation)[3][3]);

/// The Hamilton product a · b: the rotation b followed, in the reference, by
/// a. Reports nothing.
Quaternion MultiplyQuaternions(const Quaternion& a, const Quaternion& b);

/// The conjugate (the inverse rotation of a unit quaternion).
Quaternion ConjugateQuaternion(const Quaternion& q);

/// The rotation angle of a unit quaternion in radians, in [0, π]:
/// 2 · atan2(|(x, y, z)|, |w|), stable at 0 and at a half turn alike.
double QuaternionAngle(const Quaternion& q);

}  // namespace vantrel
