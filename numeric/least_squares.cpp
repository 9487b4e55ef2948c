#include <cmath>
#include <cstddef>

#include "numeric/matrix.h"
#include "numeric/packed_least_squares.h"
#include "platform/report_error.h"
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

// Row i of an augmented system, its elements 1-based.
struct RowView {
  double* first;
  double& operator[](int j) const { return first[j - 1]; }
};

// The rows of a Matrix.
struct MatrixRows {
  Matrix& W;
  int Rows() const { return W.Rows(); }
  int Cols() const { return W.Cols(); }
  RowView operator()(int i) const { return RowView{&W[i][1]}; }
};

// Rows packed one after the other, cols elements each.
struct PackedRows {
  double* data;
  int rows;
  int cols;
  int Rows() const { return rows; }
  int Cols() const { return cols; }
  RowView operator()(int i) const { return RowView{data + static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(cols)}; }
};

// squares[from..to]: the sums of squares of those columns of W from row
// `top` down, each summed from the top row down.
template <class Rows>
void ColumnSquares(const Rows& W, int top, int from, int to, double* squares) {
  for (int j = from; j <= to; ++j) squares[j] = 0.0;
  for (int i = top; i <= W.Rows(); ++i) {
    const RowView row = W(i);
    for (int j = from; j <= to; ++j) squares[j] += row[j] * row[j];
  }
}

void SwapInRow(const RowView& row, int p, int k) {
  const double kept = row[k];
  row[k] = row[p];
  row[p] = kept;
}

// One Householder reflection that zeroes column k of W below row k and is
// applied to the columns right of it, the right-hand side included, once
// column p has been swapped into column k (p == k: no swap); sigma is the sum
// of squares of column p from row k down. d[k] receives the diagonal element
// of R, which has the opposite sign of W[k][k]. Two passes over the rows: one
// forms every column's dot product with the reflection, one applies them and
// sums the squares of columns k+1..squaredTo from row k+1 down, for the next
// step, into squares. Each sum runs over the rows from the top down, as one
// column at a time would. Returns false, with W swapped but otherwise
// unchanged and no squares, for a (numerically) zero column; d[k] then keeps
// -alpha.
template <class Rows>
bool ColumnStep(const Rows& W, double* d, int k, int p, double sigma, int squaredTo, double* squares, double* t) {
  const int m = W.Rows();
  const int last = W.Cols();
  if (p != k) {
    for (int i = 1; i < k; ++i) SwapInRow(W(i), p, k);
  }
  const RowView pivotRow = W(k);
  if (p != k) SwapInRow(pivotRow, p, k);
  const double sgn = pivotRow[k] < 0 ? -1.0 : 1.0;
  const double alpha = sgn * std::sqrt(sigma);
  d[k] = -alpha;
  const double beta = alpha * pivotRow[k] + sigma;
  if (std::fabs(beta) <= 1e-20) {
    if (p != k) {
      for (int i = k + 1; i <= m; ++i) SwapInRow(W(i), p, k);
    }
    return false;
  }
  const double w = 1.0 / beta;
  pivotRow[k] = pivotRow[k] + alpha;
  for (int j = k + 1; j <= last; ++j) t[j] = 0.0;
  for (int i = k; i <= m; ++i) {
    const RowView row = W(i);
    if (p != k && i > k) SwapInRow(row, p, k);
    const double v = row[k];
    for (int j = k + 1; j <= last; ++j) t[j] += v * row[j];
  }
  for (int j = k + 1; j <= last; ++j) t[j] = t[j] * w;
  for (int j = k + 1; j <= squaredTo; ++j) squares[j] = 0.0;
  for (int i = k; i <= m; ++i) {
    const RowView row = W(i);
    const double v = row[k];
    for (int j = k + 1; j <= last; ++j) row[j] = row[j] - t[j] * v;
    if (i > k) {
      for (int j = k + 1; j <= squaredTo; ++j) squares[j] += row[j] * row[j];
    }
  }
  return true;
}

// Copies the n computed values to out; entries beyond out's size are
// reported once each by the guarded access and dropped.
void Deliver(const Vector& values, Vector& out) {
  for (int j = 1; j <= values.Dim(); ++j) out[j] = values[j];
}

// The pivoted solve on the augmented system W (at least n rows, n + 1
// columns), which it triangularises in place.
template <class Rows>
double PivotedOnAugmented(const Rows& W, int n, Vector& x, double tol, Vector& flags) {
  const int m = W.Rows();
  Vector d(n);
  Vector P(n);
  for (int j = 1; j <= n; ++j) P[j] = j;
  Vector squareSums(n);
  Vector dots(n + 1);
  double* const squares = n > 0 ? &squareSums[1] - 1 : nullptr;
  double* const t = &dots[1] - 1;

  // The column norms come from W as each step leaves it: from the step's
  // second pass, or from a pass of their own after a zero column.
  if (n > 0) ColumnSquares(W, 1, 1, n, squares);
  for (int k = 1; k <= n; ++k) {
    // Ties go to the lowest index.
    double best = 0.0;
    int p = k;
    for (int j = k; j <= n; ++j) {
      const double s = squares[j];
      if (s > best) {
        best = s;
        p = j;
      }
    }
    const double unknown = P[p];
    P[p] = P[k];
    P[k] = unknown;
    if (!ColumnStep(W, &d[1] - 1, k, p, squares[p], n, squares, t) && k < n) ColumnSquares(W, k + 1, k + 1, n, squares);
  }

  // The rank is the run of leading diagonal elements that reach tol.
  int K = 0;
  while (K < n && std::fabs(d[K + 1]) >= tol) ++K;

  Vector solution(n);
  Vector dropped(n);
  for (int i = K; i >= 1; --i) {
    const int unknown = static_cast<int>(P[i]);
    solution[unknown] = W(i)[n + 1];
    for (int j = i + 1; j <= K; ++j) solution[unknown] = solution[unknown] - W(i)[j] * solution[static_cast<int>(P[j])];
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
  for (int i = K + 1; i <= m; ++i) residual += W(i)[n + 1] * W(i)[n + 1];
  return std::sqrt(residual);
}

// The solve in the given column order on the augmented system W (at least n
// rows, n + 1 columns), which it triangularises in place.
template <class Rows>
double UnpivotedOnAugmented(const Rows& W, int n, Vector& x, double* det) {
  const int m = W.Rows();
  Vector d(n);
  Vector dots(n + 1);
  Vector squareSums(n);
  double* const t = &dots[1] - 1;
  double* const squares = n > 0 ? &squareSums[1] - 1 : nullptr;
  // Each step's sum of squares comes from the step before's second pass, or
  // from a pass of its own after a zero column.
  if (n > 0) ColumnSquares(W, 1, 1, 1, squares);
  for (int k = 1; k <= n; ++k) {
    const int next = k < n ? k + 1 : k;
    if (!ColumnStep(W, &d[1] - 1, k, k, squares[k], next, squares, t) && k < n) {
      ColumnSquares(W, k + 1, k + 1, k + 1, squares);
    }
  }

  // No guard against a zero diagonal: a singular system gives non-finite
  // unknowns together with a det of (nearly) 0.
  Vector solution(n);
  for (int i = n; i >= 1; --i) {
    solution[i] = W(i)[n + 1];
    for (int j = i + 1; j <= n; ++j) solution[i] = solution[i] - W(i)[j] * solution[j];
    solution[i] = solution[i] / d[i];
  }
  Deliver(solution, x);

  double product = 1.0;
  for (int k = 1; k <= n; ++k) product = std::fabs(d[k]) * product;
  if (det != nullptr) *det = product;

  double residual = 0.0;
  for (int i = n + 1; i <= m; ++i) residual += W(i)[n + 1] * W(i)[n + 1];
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
    return solve(MatrixRows{padded}, n);
  }
  return solve(MatrixRows{W}, n);
}

}  // namespace

double Matrix::SolveLeastSquaresPivoted(Vector& x, const Vector& b, double tol, Vector& flags) const {
  Matrix W = AugmentedSystem(*this, b);
  return PivotedOnAugmented(MatrixRows{W}, cols, x, tol, flags);
}

double Matrix::SolveLeastSquares(Vector& x, const Vector& b, double* det) const {
  Matrix W = AugmentedSystem(*this, b);
  return UnpivotedOnAugmented(MatrixRows{W}, cols, x, det);
}

double Matrix::SolveAugmentedLeastSquaresPivoted(Vector& x, double tol, Vector& flags) {
  return OnAugmentedSystem(*this, [&](const MatrixRows& W, int n) { return PivotedOnAugmented(W, n, x, tol, flags); });
}

double Matrix::SolveAugmentedLeastSquares(Vector& x, double* det) {
  return OnAugmentedSystem(*this, [&](const MatrixRows& W, int n) { return UnpivotedOnAugmented(W, n, x, det); });
}

double SolvePackedLeastSquares(double* rows, int m, int n, Vector& x, double* det) {
  return UnpivotedOnAugmented(PackedRows{rows, m, n + 1}, n, x, det);
}

double SolvePackedLeastSquaresPivoted(double* rows, int m, int n, Vector& x, double tol, Vector& flags) {
  return PivotedOnAugmented(PackedRows{rows, m, n + 1}, n, x, tol, flags);
}

}  // namespace vantrel
