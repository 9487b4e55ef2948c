#pragma once

/// @file
/// Fixed-size rigid-motion arithmetic for the hand-eye calibration: 3-vectors,
/// 3×3 rotations, the exponential and logarithm of rotations (exact at half
/// turns), the nearest rotation to a matrix and a symmetric eigensolver.
/// Internal to the solvers; users call solvers/hand_eye.h.

#include <array>
#include <vector>

namespace vantrel {
namespace detail {

/// A 3-vector.
using Vec3 = std::array<double, 3>;
/// A 3×3 matrix, row-major: m[row][column].
using Mat3 = std::array<Vec3, 3>;

/// A rigid motion p ↦ rotation·p + translation.
struct Rigid {
  /// The rotation block.
  Mat3 rotation;
  /// The translation.
  Vec3 translation;
};

/// The identity matrix.
Mat3 Identity3();
/// a·b.
Mat3 Mul(const Mat3& a, const Mat3& b);
/// a·v.
Vec3 Mul(const Mat3& a, const Vec3& v);
/// aᵀ.
Mat3 Transposed(const Mat3& a);
/// a + b.
Vec3 Add(const Vec3& a, const Vec3& b);
/// a − b.
Vec3 Sub(const Vec3& a, const Vec3& b);
/// s·a.
Vec3 Scale(double s, const Vec3& a);
/// a·b.
double Dot(const Vec3& a, const Vec3& b);
/// a × b.
Vec3 Cross(const Vec3& a, const Vec3& b);
/// The Euclidean length.
double Norm(const Vec3& a);
/// The skew matrix [a]× with [a]×·b = a × b.
Mat3 Skew(const Vec3& a);

/// a · b as rigid motions (b first, then a).
Rigid Compose(const Rigid& a, const Rigid& b);
/// The inverse motion.
Rigid Inverted(const Rigid& a);

/// The rotation exp([phi]×) of the rotation vector phi (radians).
Mat3 ExpRotation(const Vec3& phi);
/// The rotation vector of a rotation, angle in [0, π], accurate near 0 and at
/// half turns (there the axis comes from the symmetric part, its sign from the
/// antisymmetric part).
Vec3 LogRotation(const Mat3& r);
/// The inverse of the right Jacobian of SO(3) at phi: log(exp(phi)·exp(d)) ≈
/// phi + JrInverse(phi)·d for small d.
Mat3 RightJacobianInverse(const Vec3& phi);

/// The rotation nearest to m in the Frobenius norm (the largest eigenvector
/// of the 4×4 quaternion matrix of m), always proper.
Mat3 NearestRotation(const Mat3& m);

/// Eigenvalues (ascending) and unit eigenvectors of the symmetric n×n matrix
/// a (row-major, n·n values), by cyclic Jacobi rotations. vectors[k·n + i] is
/// element i of the eigenvector of values[k].
void SymmetricEigen(int n, const std::vector<double>& a, std::vector<double>& values, std::vector<double>& vectors);

}  // namespace detail
}  // namespace vantrel
