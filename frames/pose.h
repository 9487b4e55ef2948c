#pragma once

#include <string>

namespace vantrel {

class Frame;

/// A robot pose: the translation X, Y, Z in the caller's length unit (never
/// scaled) and the rotation A, B, C in degrees, R = Rz(A)·Ry(B)·Rx(C). Six
/// contiguous doubles in this order and nothing else; any values are
/// accepted and nothing is normalised on input.
struct Pose {
  /// Translation along x.
  double X;
  /// Translation along y.
  double Y;
  /// Translation along z.
  double Z;
  /// Rotation about z in degrees, the leftmost factor.
  double A;
  /// Rotation about y in degrees.
  double B;
  /// Rotation about x in degrees, the rightmost factor.
  double C;

  /// The zero pose: all six values 0.
  Pose() : X(0.0), Y(0.0), Z(0.0), A(0.0), B(0.0), C(0.0) {}
  /// The pose of the six values, in field order.
  Pose(double x, double y, double z, double a, double b, double c) : X(x), Y(y), Z(z), A(a), B(b), C(c) {}
  /// The pose that rows 1 to 3 of a frame describe (row 4 is ignored); X, Y,
  /// Z are column 4. For a rotation block, A and C come out in
  /// (-179.99999998, 179.99999998] and B in [-90, 90], except near B = ±90:
  /// where |cos B| < 0.00011 (M11 and M21 both below 0.00011 in magnitude),
  /// A is 0, C carries the whole turn about z, and B can pass ±90 by up to
  /// about 0.0063 (|B| < 90.0063026): Pose(Frame(Pose(0, 0, 0, 0, 90.005,
  /// 0))).B is 90.005, and (0, 0, 0, 180, 89.995, 30) comes back as about
  /// (0, 90.005, -150). Reports nothing; a not-a-number element counts as
  /// below the guard beside a small one and gives a not-a-number angle
  /// beside a large one.
  explicit Pose(const Frame& f);

  /// The text "X: %lf, Y %lf, Z %lf, A %lf, B %lf, C %lf" with the six values
  /// (six decimals, a full stop, a colon only after X). Reports nothing.
  std::string ToString() const;

  /// The inverse pose, Pose(Frame(*this).Inverse()): the angles come back in
  /// the ranges of Pose(const Frame&). Reports nothing.
  Pose Inverse() const;
  /// This pose followed by q: the frame q given relative to this pose, in
  /// this pose's reference, Pose(Frame(Frame(*this) · Frame(q))). The product
  /// is checked as Frame(const Matrix&) checks: a rotation block that has
  /// lost unit length (a non-finite or huge angle, say) reports "Error
  /// [::Frame(Matrix)]: Matrix nicht orthogonal" once, and the pose is still
  /// formed from the product.
  Pose operator*(const Pose& q) const;
};

/// The pose of values[0] to values[5], in the order X, Y, Z, A, B, C.
inline Pose PoseFromValues(const double* values) {
  return Pose(values[0], values[1], values[2], values[3], values[4], values[5]);
}

/// Writes the six values of p to values[0] to values[5], in the order X, Y,
/// Z, A, B, C.
inline void WritePoseValues(const Pose& p, double* values) {
  values[0] = p.X;
  values[1] = p.Y;
  values[2] = p.Z;
  values[3] = p.A;
  values[4] = p.B;
  values[5] = p.C;
}

/// True when all six values of p are finite. Reports nothing.
bool PoseFinite(const Pose& p);

}  // namespace vantrel
