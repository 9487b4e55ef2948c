/*
 * Implements small-matrix and rigid-motion arithmetic that keeps no state between calls.
 * ExpRotation and LogRotation convert between rotation vectors and matrices, switching formulas by
 * angle so that divisions by small numbers do not cost digits. NearestRotation turns its input
 * into a symmetric 4×4 matrix, passes it to SymmetricEigen and reads the last eigenvector as a
 * quaternion, so it depends on the ascending order of the eigenvalues.
 */
#include "solvers/detail/hand_eye_rigid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace vantrel {
namespace detail {

Mat3 Identity3() { return Mat3{{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}}}; }

Mat3 Mul(const Mat3& a, const Mat3& b) {
  Mat3 m{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
  return m;
}

Vec3 Mul(const Mat3& a, const Vec3& v) {
  return Vec3{a[0][0] * v[0] + a[0][1] * v[1] + a[0][2] * v[2], a[1][0] * v[0] + a[1][1] * v[1] + a[1][2] * v[2],
              a[2][0] * v[0] + a[2][1] * v[1] + a[2][2] * v[2]};
}

Mat3 Transposed(const Mat3& a) {
  Mat3 m{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m[i][j] = a[j][i];
  return m;
}

Vec3 Add(const Vec3& a, const Vec3& b) { return Vec3{a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec3 Sub(const Vec3& a, const Vec3& b) { return Vec3{a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec3 Scale(double s, const Vec3& a) { return Vec3{s * a[0], s * a[1], s * a[2]}; }
double Dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec3 Cross(const Vec3& a, const Vec3& b) {
  return Vec3{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Norm(const Vec3& a) { return std::sqrt(Dot(a, a)); }
Mat3 Skew(const Vec3& a) { return Mat3{{{0.0, -a[2], a[1]}, {a[2], 0.0, -a[0]}, {-a[1], a[0], 0.0}}}; }

Rigid Compose(const Rigid& a, const Rigid& b) {
  return Rigid{Mul(a.rotation, b.rotation), Add(Mul(a.rotation, b.translation), a.translation)};
}

// Solves q = R·p + t for p = Rᵀ·q − Rᵀ·t, so the rotation block must be orthonormal. A quarter
// turn about z with translation (1, 0, 0) inverts to the opposite turn with translation (0, 1, 0).
Rigid Inverted(const Rigid& a) {
  const Mat3 rt = Transposed(a.rotation);
  return Rigid{rt, Scale(-1.0, Mul(rt, a.translation))};
}

Mat3 ExpRotation(const Vec3& phi) {
  const double theta = Norm(phi);
  // The skew matrix is not normalised, so the coefficients below carry the division by θ and θ².
  // For phi = (0, 0, π/2), first·k[1][0] = (2/π)·(π/2) = 1, as a quarter turn needs.
  const Mat3 k = Skew(phi);
  const Mat3 k2 = Mul(k, k);
  double first = 1.0;
  double second = 0.5;
  if (theta > 1e-6) {
    first = std::sin(theta) / theta;
    second = (1.0 - std::cos(theta)) / (theta * theta);
  } else {
    // Taylor terms replace the quotients here, which would be 0/0 for a zero vector.
    first = 1.0 - theta * theta / 6.0;
    second = 0.5 - theta * theta / 24.0;
  }
  Mat3 r = Identity3();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[i][j] += first * k[i][j] + second * k2[i][j];
  return r;
}

Vec3 LogRotation(const Mat3& r) {
  // This vector is sin θ times the unit axis, so its length gives the sine.
  const Vec3 a{0.5 * (r[2][1] - r[1][2]), 0.5 * (r[0][2] - r[2][0]), 0.5 * (r[1][0] - r[0][1])};
  const double sine = Norm(a);
  // Rounding can push the trace term slightly past ±1. Taking the angle from sine and cosine
  // together keeps it accurate where an arc cosine alone would be flat, near 0 and π.
  const double cosine = std::max(-1.0, std::min(1.0, 0.5 * (r[0][0] + r[1][1] + r[2][2] - 1.0)));
  const double theta = std::atan2(sine, cosine);
  if (cosine > -0.5) {
    // Away from a half turn the antisymmetric part carries the axis well.
    if (sine == 0.0) return Vec3{0.0, 0.0, 0.0};
    return Scale(theta / sine, a);
  }
  // Near a half turn: (R + Rᵀ)/2 − cos θ·I = (1 − cos θ)·u·uᵀ; its largest
  // column gives the axis, the antisymmetric part its sign.
  Mat3 b{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) b[i][j] = 0.5 * (r[i][j] + r[j][i]) - (i == j ? cosine : 0.0);
  int column = 0;
  // The diagonal holds (1 − cos θ)·u_j², so the largest entry marks the largest axis component and
  // the norm divided by below stays well away from zero.
  for (int j = 1; j < 3; ++j)
    if (b[j][j] > b[column][column]) column = j;
  Vec3 axis{b[0][column], b[1][column], b[2][column]};
  axis = Scale(1.0 / Norm(axis), axis);
  // At an exact half turn the dot product is zero and the axis keeps the sign of the chosen
  // column, whose largest component is positive; both signs describe the same rotation there.
  if (Dot(axis, a) < 0.0) axis = Scale(-1.0, axis);
  return Scale(theta, axis);
}

Mat3 RightJacobianInverse(const Vec3& phi) {
  const double theta = Norm(phi);
  double coefficient = 1.0 / 12.0 + theta * theta / 720.0;
  // Below this angle the two terms of the closed form are both near 1/θ² and would cancel, so the
  // series is used. The half-angle form stays finite at θ = π, where it gives 1/π², but not at a
  // full turn.
  if (theta > 1e-4) {
    const double half = 0.5 * theta;
    coefficient = 1.0 / (theta * theta) - std::cos(half) / (2.0 * theta * std::sin(half));
  }
  const Mat3 k = Skew(phi);
  const Mat3 k2 = Mul(k, k);
  Mat3 j = Identity3();
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) j[row][col] += 0.5 * k[row][col] + coefficient * k2[row][col];
  return j;
}

Mat3 NearestRotation(const Mat3& m) {
  // Maximises trace(Rᵀ·m) over rotations through the unit quaternion of the
  // largest eigenvalue of the symmetric 4×4 matrix of m.
  const double xx = m[0][0], xy = m[1][0], xz = m[2][0];
  const double yx = m[0][1], yy = m[1][1], yz = m[2][1];
  const double zx = m[0][2], zy = m[1][2], zz = m[2][2];
  const std::vector<double> n{xx + yy + zz, yz - zy,       zx - xz,       xy - yx,        //
                              yz - zy,      xx - yy - zz,  xy + yx,       zx + xz,        //
                              zx - xz,      xy + yx,       -xx + yy - zz, yz + zy,        //
                              xy - yx,      zx + xz,       yz + zy,       -xx - yy + zz};
  std::vector<double> values;
  std::vector<double> vectors;
  SymmetricEigen(4, n, values, vectors);
  // Row 3 of the ascending eigenvectors belongs to the largest eigenvalue. The sign of the
  // quaternion does not matter, since the result uses only products of two components. An identity
  // input gives diag(3, −1, −1, −1), hence (1, 0, 0, 0) and the identity back.
  const double w = vectors[12], x = vectors[13], y = vectors[14], z = vectors[15];
  const double s = 1.0 / (w * w + x * x + y * y + z * z);
  return Mat3{{{1.0 - 2.0 * s * (y * y + z * z), 2.0 * s * (x * y - w * z), 2.0 * s * (x * z + w * y)},
               {2.0 * s * (x * y + w * z), 1.0 - 2.0 * s * (x * x + z * z), 2.0 * s * (y * z - w * x)},
               {2.0 * s * (x * z - w * y), 2.0 * s * (y * z + w * x), 1.0 - 2.0 * s * (x * x + y * y)}}};
}

void SymmetricEigen(int n, const std::vector<double>& a, std::vector<double>& values, std::vector<double>& vectors) {
  std::vector<double> w(a);
  std::vector<double> v(static_cast<size_t>(n) * n, 0.0);
  for (int i = 0; i < n; ++i) v[i * n + i] = 1.0;
  for (int sweep = 0; sweep < 100; ++sweep) {
    double off = 0.0;
    double diagonal = 0.0;
    for (int i = 0; i < n; ++i) {
      diagonal += w[i * n + i] * w[i * n + i];
      for (int j = i + 1; j < n; ++j) off += w[i * n + j] * w[i * n + j];
    }
    // The separate zero test ends the loop for an all-zero matrix, where the relative test would
    // compare 0 < 0.
    if (off == 0.0 || off < 1e-36 * diagonal) break;
    for (int p = 0; p < n; ++p) {
      for (int q = p + 1; q < n; ++q) {
        const double apq = w[p * n + q];
        if (apq == 0.0) continue;
        const double theta = (w[q * n + q] - w[p * n + p]) / (2.0 * apq);
        double t = 0.0;
        // Squaring so large a value could overflow, so the limit 1/(2θ) of the formula below is
        // used.
        if (std::fabs(theta) > 1e150) {
          t = 0.5 / theta;
        } else {
          // Takes the smaller root of t² + 2θt − 1 = 0, a turn of at most 45°, which makes entry
          // (p, q) vanish. For the matrix [[2, 1], [1, 2]], θ = 0 and t = 1 leave 1 and 3 on the
          // diagonal.
          t = (theta >= 0.0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
        }
        const double c = 1.0 / std::sqrt(t * t + 1.0);
        const double s = t * c;
        for (int k = 0; k < n; ++k) {
          const double akp = w[k * n + p];
          const double akq = w[k * n + q];
          w[k * n + p] = c * akp - s * akq;
          w[k * n + q] = s * akp + c * akq;
        }
        for (int k = 0; k < n; ++k) {
          const double apk = w[p * n + k];
          const double aqk = w[q * n + k];
          w[p * n + k] = c * apk - s * aqk;
          w[q * n + k] = s * apk + c * aqk;
        }
        for (int k = 0; k < n; ++k) {
          const double vkp = v[k * n + p];
          const double vkq = v[k * n + q];
          v[k * n + p] = c * vkp - s * vkq;
          v[k * n + q] = s * vkp + c * vkq;
        }
      }
    }
  }
  std::vector<int> order(n);
  std::iota(order.begin(), order.end(), 0);
  // Not-a-number values sort last, so the order stays a strict weak one.
  const auto key = [&](int i) {
    const double value = w[i * n + i];
    return std::isnan(value) ? std::numeric_limits<double>::infinity() : value;
  };
  std::stable_sort(order.begin(), order.end(), [&](int i, int j) { return key(i) < key(j); });
  values.assign(n, 0.0);
  vectors.assign(static_cast<size_t>(n) * n, 0.0);
  for (int k = 0; k < n; ++k) {
    values[k] = w[order[k] * n + order[k]];
    // The columns of v are the eigenvectors; they are stored as rows in the sorted order.
    for (int i = 0; i < n; ++i) vectors[k * n + i] = v[i * n + order[k]];
  }
}

}  // namespace detail
}  // namespace vantrel
