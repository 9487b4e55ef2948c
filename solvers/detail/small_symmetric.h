#pragma once

// Small dense helpers of the calibration reports: 3×3 products and the
// eigen decomposition of a small symmetric matrix. Plain arrays, 0-based,
// nothing reported.

#include <array>
#include <cmath>

/// @cond INTERNAL
namespace vantrel {
namespace detail {

using Triple = std::array<double, 3>;
using Matrix3 = std::array<Triple, 3>;

inline Triple Apply(const Matrix3& m, const Triple& v) {
  Triple r{};
  for (int i = 0; i < 3; ++i) r[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
  return r;
}

inline Triple ApplyTransposed(const Matrix3& m, const Triple& v) {
  Triple r{};
  for (int i = 0; i < 3; ++i) r[i] = m[0][i] * v[0] + m[1][i] * v[1] + m[2][i] * v[2];
  return r;
}

inline double Dot(const Triple& a, const Triple& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

inline Triple CrossProduct(const Triple& a, const Triple& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

inline double Length(const Triple& a) { return std::sqrt(Dot(a, a)); }

// Eigenvalues (descending) and unit eigenvectors (columns of vectors) of the
// symmetric N×N matrix a, by cyclic Jacobi rotations.
template <int N>
void SymmetricEigen(const std::array<std::array<double, N>, N>& a, std::array<double, N>& values,
                    std::array<std::array<double, N>, N>& vectors) {
  std::array<std::array<double, N>, N> m = a;
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j) vectors[i][j] = i == j ? 1.0 : 0.0;
  for (int sweep = 0; sweep < 60; ++sweep) {
    double off = 0.0;
    double diagonal = 0.0;
    for (int i = 0; i < N; ++i) {
      diagonal += m[i][i] * m[i][i];
      for (int j = i + 1; j < N; ++j) off += m[i][j] * m[i][j];
    }
    // Stops at rounding level, and at the sweep limit for a non-finite matrix.
    if (!(off > 1e-34 * diagonal)) break;
    for (int p = 0; p < N - 1; ++p) {
      for (int q = p + 1; q < N; ++q) {
        if (m[p][q] == 0.0) continue;
        const double theta = (m[q][q] - m[p][p]) / (2.0 * m[p][q]);
        const double t = (theta >= 0.0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
        const double c = 1.0 / std::sqrt(t * t + 1.0);
        const double s = t * c;
        for (int k = 0; k < N; ++k) {
          const double mkp = m[k][p], mkq = m[k][q];
          m[k][p] = c * mkp - s * mkq;
          m[k][q] = s * mkp + c * mkq;
        }
        for (int k = 0; k < N; ++k) {
          const double mpk = m[p][k], mqk = m[q][k];
          m[p][k] = c * mpk - s * mqk;
          m[q][k] = s * mpk + c * mqk;
        }
        m[p][q] = 0.0;
        m[q][p] = 0.0;
        for (int k = 0; k < N; ++k) {
          const double vkp = vectors[k][p], vkq = vectors[k][q];
          vectors[k][p] = c * vkp - s * vkq;
          vectors[k][q] = s * vkp + c * vkq;
        }
      }
    }
  }
  for (int i = 0; i < N; ++i) values[i] = m[i][i];
  for (int i = 0; i < N - 1; ++i) {
    int largest = i;
    for (int j = i + 1; j < N; ++j)
      if (values[j] > values[largest]) largest = j;
    if (largest == i) continue;
    const double v = values[i];
    values[i] = values[largest];
    values[largest] = v;
    for (int k = 0; k < N; ++k) {
      const double e = vectors[k][i];
      vectors[k][i] = vectors[k][largest];
      vectors[k][largest] = e;
    }
  }
}

// The solution of a·x = b through the eigen decomposition, leaving out the
// directions whose eigenvalue is at most `floor` (x has no component along
// them).
template <int N>
std::array<double, N> SolveInRange(const std::array<double, N>& values, const std::array<std::array<double, N>, N>& vectors,
                                   const std::array<double, N>& b, double floor) {
  std::array<double, N> x{};
  for (int k = 0; k < N; ++k) {
    if (!(values[k] > floor) || !(values[k] > 0.0)) continue;
    double projection = 0.0;
    for (int i = 0; i < N; ++i) projection += vectors[i][k] * b[i];
    for (int i = 0; i < N; ++i) x[i] += vectors[i][k] * projection / values[k];
  }
  return x;
}

// The inverse of a 3×3 matrix by its adjugate; not finite for a singular one.
inline Matrix3 Inverse3(const Matrix3& m) {
  const double c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
  const double c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
  const double c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
  const double det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
  Matrix3 r;
  r[0] = {c00 / det, (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det, (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det};
  r[1] = {c01 / det, (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det, (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det};
  r[2] = {c02 / det, (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det, (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det};
  return r;
}

// a·b·cᵀ for 3×3 matrices.
inline Matrix3 Sandwich(const Matrix3& a, const Matrix3& b, const Matrix3& c) {
  Matrix3 r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int m = 0; m < 3; ++m)
        for (int n = 0; n < 3; ++n) r[i][j] += a[i][m] * b[m][n] * c[j][n];
  return r;
}

}  // namespace detail
}  // namespace vantrel
/// @endcond
