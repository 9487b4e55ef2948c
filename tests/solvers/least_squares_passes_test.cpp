// The Householder solves, on a Matrix and on packed rows, checked bit for bit
// against the form that makes one pass over the rows per column sum and dot
// product (tests/solvers/per_column_householder.h): the triangularised
// system, the unknowns, the dropped flags, the determinant and the residual,
// on random systems with ties, repeated, zero and tiny columns.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "numeric/matrix.h"
#include "numeric/packed_least_squares.h"
#include "numeric/vector.h"
#include "tests/solvers/per_column_householder.h"
#include "tests/support/double_bits.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace {

using reference::ReferencePivoted;
using reference::ReferenceUnpivoted;

void Append(std::vector<double>& values, const Vector& v) {
  for (int j = 1; j <= v.Dim(); ++j) values.push_back(v[j]);
}

void Append(std::vector<double>& values, const Matrix& W) {
  for (int i = 1; i <= W.Rows(); ++i) Append(values, W[i]);
}

std::vector<double> Packed(const Matrix& W) {
  std::vector<double> values;
  Append(values, W);
  return values;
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
    std::vector<double> packed = Packed(start);
    actual.clear();
    actual.push_back(SolvePackedLeastSquaresPivoted(packed.data(), m, n, y, tol, dropped));
    actual.insert(actual.end(), packed.begin(), packed.end());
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
    packed = Packed(start);
    solvedDet = 0.0;
    actual.clear();
    actual.push_back(SolvePackedLeastSquares(packed.data(), m, n, y, &solvedDet));
    actual.push_back(solvedDet);
    actual.insert(actual.end(), packed.begin(), packed.end());
    Append(actual, y);
    ExpectSameBits(actual, expected, system);
  }
  EXPECT_TRUE(sink.Messages().empty());
}

}  // namespace
}  // namespace vantrel
