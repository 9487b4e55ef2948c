#pragma once

// The Householder least-squares solves as they were before each step took
// two passes over the rows: one pass per column sum of squares, per dot
// product and per update. The reference the two-pass form is checked against
// bit for bit (tests/solvers/least_squares_passes_test.cpp) and timed
// against (bench/least_squares_passes_bench.cpp).
#include <cmath>

#include "numeric/matrix.h"
#include "numeric/vector.h"

namespace vantrel {
namespace reference {

// One Householder reflection that zeroes column k of W below row k and is
// applied to the columns right of it, the right-hand side included. d[k]
// receives the diagonal element of R, which has the opposite sign of W[k][k].
inline void ReferenceColumnStep(Matrix& W, Vector& d, int k) {
  const int m = W.Rows();
  const int last = W.Cols();
  double sigma = 0.0;
  for (int i = k; i <= m; ++i) sigma += W[i][k] * W[i][k];
  const double sgn = W[k][k] < 0 ? -1.0 : 1.0;
  const double alpha = sgn * std::sqrt(sigma);
  d[k] = -alpha;
  const double beta = alpha * W[k][k] + sigma;
  // A (numerically) zero column is left as it is; d[k] then keeps -alpha.
  if (std::fabs(beta) <= 1e-20) return;
  const double w = 1.0 / beta;
  W[k][k] = W[k][k] + alpha;
  for (int j = k + 1; j <= last; ++j) {
    double t = 0.0;
    for (int i = k; i <= m; ++i) t += W[i][k] * W[i][j];
    t = t * w;
    for (int i = k; i <= m; ++i) W[i][j] = W[i][j] - t * W[i][k];
  }
}

// Squared entries of column j from row `from` down.
inline double ColumnSquares(const Matrix& W, int j, int from) {
  double s = 0.0;
  for (int i = from; i <= W.Rows(); ++i) s += W[i][j] * W[i][j];
  return s;
}

inline void SwapColumns(Matrix& W, int p, int k) {
  for (int i = 1; i <= W.Rows(); ++i) {
    Vector& row = W[i];
    const double kept = row[k];
    row[k] = row[p];
    row[p] = kept;
  }
}

// Copies the n computed values to out; entries beyond out's size are
// reported once each by the guarded access and dropped.
inline void Deliver(const Vector& values, Vector& out) {
  for (int j = 1; j <= values.Dim(); ++j) out[j] = values[j];
}

// The pivoted solve on the augmented system W (at least n rows, n + 1
// columns), which it triangularises in place.
inline double ReferencePivoted(Matrix& W, int n, Vector& x, double tol, Vector& flags) {
  const int m = W.Rows();
  Vector d(n);
  Vector P(n);
  for (int j = 1; j <= n; ++j) P[j] = j;

  for (int k = 1; k <= n; ++k) {
    // Column norms are recomputed from W at every step; ties go to the lowest index.
    double best = 0.0;
    int p = k;
    for (int j = k; j <= n; ++j) {
      const double s = ColumnSquares(W, j, k);
      if (s > best) {
        best = s;
        p = j;
      }
    }
    SwapColumns(W, p, k);
    const double unknown = P[p];
    P[p] = P[k];
    P[k] = unknown;
    ReferenceColumnStep(W, d, k);
  }

  // The rank is the run of leading diagonal elements that reach tol.
  int K = 0;
  while (K < n && std::fabs(d[K + 1]) >= tol) ++K;

  Vector solution(n);
  Vector dropped(n);
  for (int i = K; i >= 1; --i) {
    const int unknown = static_cast<int>(P[i]);
    solution[unknown] = W[i][n + 1];
    for (int j = i + 1; j <= K; ++j) solution[unknown] = solution[unknown] - W[i][j] * solution[static_cast<int>(P[j])];
    solution[unknown] = solution[unknown] / d[i];
    dropped[unknown] = 0.0;
  }
  for (int i = K + 1; i <= n; ++i) {
    const int unknown = static_cast<int>(P[i]);
    solution[unknown] = 0.0;
    dropped[unknown] = 1.0;
  }
  Deliver(solution, x);
  Deliver(dropped, flags);

  // Rows K+1..n count too: their unknowns were set to 0.
  double residual = 0.0;
  for (int i = K + 1; i <= m; ++i) residual += W[i][n + 1] * W[i][n + 1];
  return std::sqrt(residual);
}

// The solve in the given column order on the augmented system W (at least n
// rows, n + 1 columns), which it triangularises in place.
inline double ReferenceUnpivoted(Matrix& W, int n, Vector& x, double* det) {
  const int m = W.Rows();
  Vector d(n);
  for (int k = 1; k <= n; ++k) ReferenceColumnStep(W, d, k);

  // No guard against a zero diagonal: a singular system gives non-finite
  // unknowns together with a det of (nearly) 0.
  Vector solution(n);
  for (int i = n; i >= 1; --i) {
    solution[i] = W[i][n + 1];
    for (int j = i + 1; j <= n; ++j) solution[i] = solution[i] - W[i][j] * solution[j];
    solution[i] = solution[i] / d[i];
  }
  Deliver(solution, x);

  double product = 1.0;
  for (int k = 1; k <= n; ++k) product = std::fabs(d[k]) * product;
  if (det != nullptr) *det = product;

  double residual = 0.0;
  for (int i = n + 1; i <= m; ++i) residual += W[i][n + 1] * W[i][n + 1];
  return std::sqrt(residual);
}


}  // namespace reference
}  // namespace vantrel
