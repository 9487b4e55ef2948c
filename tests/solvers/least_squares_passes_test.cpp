// The Householder solves checked bit for bit against the form that makes
// one pass over the rows per column and dot product (kept below as the
// reference): the triangularised system, the unknowns, the dropped flags,
// the determinant and the residual, on random systems with ties, repeated,
// zero and tiny columns.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "numeric/matrix.h"
#include "numeric/vector.h"
#include "tests/support/double_bits.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace {

// One Householder reflection that zeroes column k of W below row k and is
// applied to the columns right of it, the right-hand side included. d[k]
// receives the diagonal element of R, which has the opposite sign of W[k][k].
void ReferenceColumnStep(Matrix& W, Vector& d, int k) {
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
double ReferencePivoted(Matrix& W, int n, Vector& x, double tol, Vector& flags) {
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
double ReferenceUnpivoted(Matrix& W, int n, Vector& x, double* det) {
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


void Append(std::vector<double>& values, const Vector& v) {
  for (int j = 1; j <= v.Dim(); ++j) values.push_back(v[j]);
}

void Append(std::vector<double>& values, const Matrix& W) {
  for (int i = 1; i <= W.Rows(); ++i) Append(values, W[i]);
}

void ExpectSameBits(const std::vector<double>& actual, const std::vector<double>& expected, int system) {
  ASSERT_EQ(actual.size(), expected.size()) << "system " << system;
  for (size_t i = 0; i < actual.size(); ++i) {
    ASSERT_EQ(testing::DoubleBits(actual[i]), testing::DoubleBits(expected[i]))
        << "system " << system << ", value " << i << ": " << actual[i] << " instead of " << expected[i];
  }
}

// An m × (n+1) system [A | b] whose columns are random, or repeat an earlier
// column (a tie and a rank loss), or are zero, tiny or integer-valued.
Matrix RandomSystem(std::mt19937_64& random, int m, int n) {
  std::normal_distribution<double> normal(0.0, 1.0);
  std::uniform_int_distribution<int> kind(0, 9);
  Matrix W(m, n + 1);
  for (int j = 1; j <= n + 1; ++j) {
    const int k = kind(random);
    const double scale = std::ldexp(1.0, std::uniform_int_distribution<int>(-20, 20)(random));
    for (int i = 1; i <= m; ++i) {
      double value = normal(random) * scale;
      if (k == 0 && j > 1) value = W[i][j - 1];
      if (k == 1) value = 0.0;
      if (k == 2) value = normal(random) * 1e-12;
      if (k == 3) value = std::round(normal(random) * 3.0);
      W[i][j] = value;
    }
  }
  return W;
}

TEST(LeastSquaresPasses, SameBitsAsOnePassPerColumn) {
  testing::RecordingSink sink;
  std::mt19937_64 random(31);
  for (int system = 0; system < 4000; ++system) {
    const int n = std::uniform_int_distribution<int>(1, 7)(random);
    const int m = n + std::uniform_int_distribution<int>(0, 40)(random);
    const Matrix start = RandomSystem(random, m, n);
    const double tol = system % 2 == 0 ? 0.05 : 1e-9;

    Matrix reference = start;
    Vector x(n), flags(n);
    std::vector<double> expected;
    expected.push_back(ReferencePivoted(reference, n, x, tol, flags));
    Append(expected, reference);
    Append(expected, x);
    Append(expected, flags);
    Matrix solved = start;
    Vector y(n), dropped(n);
    std::vector<double> actual;
    actual.push_back(solved.SolveAugmentedLeastSquaresPivoted(y, tol, dropped));
    Append(actual, solved);
    Append(actual, y);
    Append(actual, dropped);
    ExpectSameBits(actual, expected, system);

    reference = start;
    double det = 0.0;
    expected.clear();
    expected.push_back(ReferenceUnpivoted(reference, n, x, &det));
    expected.push_back(det);
    Append(expected, reference);
    Append(expected, x);
    solved = start;
    double solvedDet = 0.0;
    actual.clear();
    actual.push_back(solved.SolveAugmentedLeastSquares(y, &solvedDet));
    actual.push_back(solvedDet);
    Append(actual, solved);
    Append(actual, y);
    ExpectSameBits(actual, expected, system);
  }
  EXPECT_TRUE(sink.Messages().empty());
}

}  // namespace
}  // namespace vantrel
