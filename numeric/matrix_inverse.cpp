#include <cmath>

#include "numeric/matrix.h"
#include "platform/report_error.h"

namespace vantrel {

// Gaussian elimination with partial pivoting on a working copy A, the same row
// operations on B (starting as the identity), then back-substitution column by
// column into X. Nothing stops early: a too small pivot is reported for its
// column and IEEE arithmetic carries infinite or not-a-number values into X.
//
// A non-square matrix is reported and then treated as its leading n × n block,
// n = Rows(): columns beyond n are ignored, missing columns count as zeros
// (which makes the block singular, so those columns are reported as well).
// The result is always n × n and no access leaves an operand.
Matrix Matrix::Inverse() const {
  const int n = rows;
  if (rows != cols) ReportError("Invertierung: Keine quadratische Matrix gegeben!!");

  Vector spare(cols);
  const Matrix& source = *this;
  Matrix A(n, n);
  const int copiedCols = cols < n ? cols : n;
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= copiedCols; ++j) A[i][j] = source[i][j];
  Matrix B(n, n);
  for (int i = 1; i <= n; ++i) B[i][i] = 1.0;

  for (int k = 1; k <= n; ++k) {
    // Largest magnitude in column k; on a tie the smaller row index stays.
    int p = k;
    for (int i = k + 1; i <= n; ++i) {
      if (std::fabs(A[i][k]) > std::fabs(A[p][k])) p = i;
    }
    // Written so that a not-a-number pivot is reported as well; the
    // elimination goes on with this pivot.
    if (!(std::fabs(A[p][k]) >= 1e-30)) ReportError("Invertierung: Matrix ist numerisch singulär!");

    if (p != k) {
      spare = A[p];
      A[p] = A[k];
      A[k] = spare;
      spare = B[p];
      B[p] = B[k];
      B[k] = spare;
    }

    for (int i = k + 1; i <= n; ++i) {
      const double f = A[i][k] / A[k][k];
      for (int j = k; j <= n; ++j) A[i][j] = A[i][j] - f * A[k][j];
      for (int j = 1; j <= n; ++j) B[i][j] = B[i][j] - f * B[k][j];
    }
  }

  Matrix X(n, n);
  for (int m = 1; m <= n; ++m) {
    for (int i = n; i >= 1; --i) {
      double s = 0.0;
      for (int j = i + 1; j <= n; ++j) s = s + A[i][j] * X[j][m];
      X[i][m] = (B[i][m] - s) / A[i][i];
    }
  }
  return X;
}

}  // namespace vantrel
