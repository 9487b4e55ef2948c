#pragma once

#include <string>

namespace vantrel {

class Frame;

// A robot pose: translation X, Y, Z in the caller's length unit, rotation A, B,
// C in degrees with R = Rz(A)·Ry(B)·Rx(C). Any values are accepted.
struct Pose {
  double X, Y, Z, A, B, C;

  Pose() : X(0.0), Y(0.0), Z(0.0), A(0.0), B(0.0), C(0.0) {}
  Pose(double x, double y, double z, double a, double b, double c) : X(x), Y(y), Z(z), A(a), B(b), C(c) {}
  // The pose a frame describes. For a rotation block, A and C come out in
  // (-179.99999998, 179.99999998] and B in [-90, 90], except near B = ±90:
  // where |cos B| < 0.00011 (M11 and M21 both below 0.00011 in magnitude), A is
  // 0, C carries the whole turn about z, and B can pass ±90 by up to about
  // 0.0063 (|B| < 90.0063026): Pose(Frame(Pose(0, 0, 0, 0, 90.005, 0))).B is
  // 90.005, and (0, 0, 0, 180, 89.995, 30) comes back as about (0, 90.005, -150).
  explicit Pose(const Frame& f);

  // "X: %lf, Y %lf, Z %lf, A %lf, B %lf, C %lf"
  std::string ToString() const;

  // Pose(Frame(*this).Inverse()).
  Pose Inverse() const;
  // This pose followed by q, through a validated Frame product.
  Pose operator*(const Pose& q) const;
};

}  // namespace vantrel
