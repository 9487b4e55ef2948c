#include <cmath>

#include "numeric/matrix.h"
#include "numeric/report_error.h"
#include "numeric/vector.h"
#include "platform/text_format.h"

namespace vantrel {
namespace {

// The augmented matrix [A | b] both solvers triangularise, m × (n+1). When A
// has fewer rows than columns, each missing row is reported once and W gets
// zero rows up to n, so that every later access stays inside W; a missing
// entry of b is reported once by the guarded access and counts as 0.0.
Matrix AugmentedSystem(const Matrix& A, const Vector& b) {
  const int m = A.Rows();
  const int n = A.Cols();
  for (int i = m + 1; i <= n; ++i) ReportError(FormatText("Matrix: Falscher Index: %d", i));
  Matrix W(m < n ? n : m, n + 1);
  for (int i = 1; i <= m; ++i) {
    const Vector& row = A[i];
    Vector& augmented = W[i];
    for (int j = 1; j <= n; ++j) augmented[j] = row[j];
    augmented[n + 1] = b[i];
  }
  return W;
}

// One Householder reflection that zeroes column k of W below row k and is
// applied to the columns right of it, the right-hand side included. d[k]
// receives the diagonal element of R, which has the opposite sign of W[k][k].
void ColumnStep(Matrix& W, Vector& d, int k) {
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
double ColumnSquares(const Matrix& W, int j, int from) {
  double s = 0.0;
  for (int i = from; i <= W.Rows(); ++i) s += W[i][j] * W[i][j];
  return s;
}

void SwapColumns(Matrix& W, int p, int k) {
  for (int i = 1; i <= W.Rows(); ++i) {
    Vector& row = W[i];
    const double kept = row[k];
    row[k] = row[p];
    row[p] = kept;
  }
}

// Copies the n computed values to out; entries beyond out's size are
// reported once each by the guarded access and dropped.
void Deliver(const Vector& values, Vector& out) {
  for (int j = 1; j <= values.Dim(); ++j) out[j] = values[j];
}

// The pivoted solve on the augmented system W (at least n rows, n + 1
// columns), which it triangularises in place.
double PivotedOnAugmented(Matrix& W, int n, Vector& x, double tol, Vector& flags) {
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
    ColumnStep(W, d, k);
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
double UnpivotedOnAugmented(Matrix& W, int n, Vector& x, double* det) {
  const int m = W.Rows();
  Vector d(n);
  for (int k = 1; k <= n; ++k) ColumnStep(W, d, k);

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

// A system [A | b] with fewer rows than unknowns is solved on a copy with
// zero rows up to n, as the forms with a separate b do.
bool NeedsPadding(const Matrix& W, int n) { return W.Rows() < n; }

Vector LastColumn(const Matrix& W) {
  Vector b(W.Rows());
  for (int i = 1; i <= W.Rows(); ++i) b[i] = W[i][W.Cols()];
  return b;
}

// Runs solve(W, n) on the augmented system W = [A | b] with n unknowns: on W
// itself, or on a padded copy where it has fewer rows than unknowns. A matrix
// without columns has no right-hand side: reported, and 0 returned.
template <class Solve>
double OnAugmentedSystem(Matrix& W, Solve solve) {
  if (W.Cols() < 1) {
    ReportError("Matrix: Keine rechte Seite");
    return 0.0;
  }
  const int n = W.Cols() - 1;
  if (NeedsPadding(W, n)) {
    Matrix padded = AugmentedSystem(W.SubMatrix(1, W.Rows(), 1, n), LastColumn(W));
    return solve(padded, n);
  }
  return solve(W, n);
}

}  // namespace

double Matrix::SolveLeastSquaresPivoted(Vector& x, const Vector& b, double tol, Vector& flags) const {
  Matrix W = AugmentedSystem(*this, b);
  return PivotedOnAugmented(W, cols, x, tol, flags);
}

double Matrix::SolveLeastSquares(Vector& x, const Vector& b, double* det) const {
  Matrix W = AugmentedSystem(*this, b);
  return UnpivotedOnAugmented(W, cols, x, det);
}

double Matrix::SolveAugmentedLeastSquaresPivoted(Vector& x, double tol, Vector& flags) {
  return OnAugmentedSystem(*this, [&](Matrix& W, int n) { return PivotedOnAugmented(W, n, x, tol, flags); });
}

double Matrix::SolveAugmentedLeastSquares(Vector& x, double* det) {
  return OnAugmentedSystem(*this, [&](Matrix& W, int n) { return UnpivotedOnAugmented(W, n, x, det); });
}

}  // namespace vantrel
