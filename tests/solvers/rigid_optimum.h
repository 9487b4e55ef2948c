#pragma once

// The closed-form least-squares rigid transformation between two point sets
// (unit-quaternion method: the largest eigenvector of a symmetric 4×4 matrix
// built from the cross-covariance, found by cyclic Jacobi rotations). Kept
// apart from the library's own arithmetic so that it checks the fit
// independently.

#include <array>
#include <cmath>
#include <vector>

namespace vantrel {
namespace testing {

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<std::array<double, 3>, 3>;

struct RigidOptimum {
  Mat3 rotation;        // maps the second set onto the first: first ≈ rotation·second + translation
  Vec3 translation;
  double sumOfSquares;  // Σ |rotation·second[k] + translation − first[k]|² at the optimum
};

// Eigenvalues (diagonal of a on return) and eigenvectors (columns of v) of a
// symmetric 4×4 matrix.
inline void JacobiEigen4(std::array<std::array<double, 4>, 4>& a, std::array<std::array<double, 4>, 4>& v) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) v[i][j] = i == j ? 1.0 : 0.0;
  for (int sweep = 0; sweep < 100; ++sweep) {
    double off = 0.0;
    for (int p = 0; p < 4; ++p)
      for (int q = p + 1; q < 4; ++q) off += a[p][q] * a[p][q];
    if (off < 1e-30) return;
    for (int p = 0; p < 4; ++p) {
      for (int q = p + 1; q < 4; ++q) {
        if (std::fabs(a[p][q]) < 1e-300) continue;
        const double theta = (a[q][q] - a[p][p]) / (2.0 * a[p][q]);
        const double t = (theta >= 0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
        const double c = 1.0 / std::sqrt(t * t + 1.0);
        const double s = t * c;
        for (int k = 0; k < 4; ++k) {  // a := a·J
          const double akp = a[k][p], akq = a[k][q];
          a[k][p] = c * akp - s * akq;
          a[k][q] = s * akp + c * akq;
        }
        for (int k = 0; k < 4; ++k) {  // a := Jᵀ·a
          const double apk = a[p][k], aqk = a[q][k];
          a[p][k] = c * apk - s * aqk;
          a[q][k] = s * apk + c * aqk;
        }
        for (int k = 0; k < 4; ++k) {
          const double vkp = v[k][p], vkq = v[k][q];
          v[k][p] = c * vkp - s * vkq;
          v[k][q] = s * vkp + c * vkq;
        }
      }
    }
  }
}

inline RigidOptimum BestRigidTransformation(const std::vector<Vec3>& first, const std::vector<Vec3>& second) {
  const size_t n = first.size();
  Vec3 cf{0, 0, 0}, cs{0, 0, 0};
  for (size_t k = 0; k < n; ++k)
    for (int i = 0; i < 3; ++i) {
      cf[i] += first[k][i] / static_cast<double>(n);
      cs[i] += second[k][i] / static_cast<double>(n);
    }
  Mat3 S{};  // S[a][b] = Σ s'_a f'_b
  for (size_t k = 0; k < n; ++k)
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b) S[a][b] += (second[k][a] - cs[a]) * (first[k][b] - cf[b]);
  const double xx = S[0][0], xy = S[0][1], xz = S[0][2], yx = S[1][0], yy = S[1][1], yz = S[1][2], zx = S[2][0],
               zy = S[2][1], zz = S[2][2];
  std::array<std::array<double, 4>, 4> N = {{{xx + yy + zz, yz - zy, zx - xz, xy - yx},
                                             {yz - zy, xx - yy - zz, xy + yx, zx + xz},
                                             {zx - xz, xy + yx, -xx + yy - zz, yz + zy},
                                             {xy - yx, zx + xz, yz + zy, -xx - yy + zz}}};
  std::array<std::array<double, 4>, 4> V;
  JacobiEigen4(N, V);
  int best = 0;
  for (int i = 1; i < 4; ++i)
    if (N[i][i] > N[best][best]) best = i;
  const double w = V[0][best], x = V[1][best], y = V[2][best], z = V[3][best];
  RigidOptimum result;
  result.rotation = {{{w * w + x * x - y * y - z * z, 2 * (x * y - w * z), 2 * (x * z + w * y)},
                      {2 * (x * y + w * z), w * w - x * x + y * y - z * z, 2 * (y * z - w * x)},
                      {2 * (x * z - w * y), 2 * (y * z + w * x), w * w - x * x - y * y + z * z}}};
  for (int i = 0; i < 3; ++i) {
    result.translation[i] = cf[i];
    for (int j = 0; j < 3; ++j) result.translation[i] -= result.rotation[i][j] * cs[j];
  }
  result.sumOfSquares = 0.0;
  for (size_t k = 0; k < n; ++k)
    for (int i = 0; i < 3; ++i) {
      double mapped = result.translation[i];
      for (int j = 0; j < 3; ++j) mapped += result.rotation[i][j] * second[k][j];
      result.sumOfSquares += (mapped - first[k][i]) * (mapped - first[k][i]);
    }
  return result;
}

}  // namespace testing
}  // namespace vantrel
