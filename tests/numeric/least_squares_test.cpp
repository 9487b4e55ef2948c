/*
 * Checks the least-squares solvers of Matrix, plain and with column pivoting, each with b passed
 * separately or appended to A as its last column. Fixed systems with known answers come first;
 * pseudo-random ones follow, judged by the normal equations, by agreement between the solvers and
 * by a determinant from elimination. The remaining cases pass objects that are too small and
 * compare the messages a RecordingSink collects during the call. Rows, columns and vector entries
 * count from 1, while the expected std::vectors count from 0, so the shared comparison helper
 * shifts the index by one.
 */
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "numeric/matrix.h"
#include "numeric/vector.h"
#include "tests/support/numeric_builders.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace {

using testing::MakeMatrix;
using testing::MakeVector;

// Compares only as many entries as are expected, so a longer vector passes and its extra entries
// go unchecked. A failed size assertion leaves this helper alone; the calling test carries on with
// its next check.
void ExpectVectorNear(const Vector& actual, const std::vector<double>& expected, double tol, const std::string& row) {
  ASSERT_GE(actual.Dim(), static_cast<int>(expected.size())) << row;
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(actual[static_cast<int>(i) + 1], expected[i], tol) << row << ", entry " << i + 1;
  }
}

struct PlainCase {
  const char* name;
  Matrix A;
  Vector b;
  std::vector<double> x;
  // Norm of b - A·x, not its square: for the mean of 1 and 3 the errors are -1 and 1, which gives
  // √2.
  double residual;
  // Magnitude of the determinant, without its sign: {{1, 2}, {3, 4}} has -2 and 2 is expected. For
  // a tall matrix it is √det(AᵀA): the line through three points has AᵀA = {{3, 3}, {3, 5}}, hence
  // √(15 - 9) = √6.
  double det;
};

TEST(SolveLeastSquares, KnownSystems) {
  const PlainCase cases[] = {
      // The diagonal of R has the opposite sign of the element it replaces;
      // a wrong sign shows as a wrong sign of x.
      {"positive lead", MakeMatrix({{2}, {0}}), MakeVector({4, 0}), {2}, 0.0, 2.0},
      {"negative lead", MakeMatrix({{-2}, {0}}), MakeVector({4, 0}), {-2}, 0.0, 2.0},
      {"mean of two", MakeMatrix({{1}, {1}}), MakeVector({1, 3}), {2}, std::sqrt(2.0), std::sqrt(2.0)},
      {"square 2x2", MakeMatrix({{1, 2}, {3, 4}}), MakeVector({5, 6}), {-4, 4.5}, 0.0, 2.0},
      {"line through three points", MakeMatrix({{1, 0}, {1, 1}, {1, 2}}), MakeVector({1, 2, 4}), {5.0 / 6.0, 1.5},
       std::sqrt(1.0 / 6.0), std::sqrt(6.0)},
      {"square 3x3", MakeMatrix({{2, -1, 0}, {-1, 2, -1}, {0, -1, 2}}), MakeVector({1, 0, 1}), {1, 1, 1}, 0.0, 4.0},
  };
  for (const PlainCase& c : cases) {
    testing::RecordingSink sink;
    Vector x(c.A.Cols());
    // No case expects a negative value, so a solver that never wrote det would fail the comparison
    // below.
    double det = -1.0;
    const double residual = c.A.SolveLeastSquares(x, c.b, &det);
    ExpectVectorNear(x, c.x, 1e-12, c.name);
    EXPECT_NEAR(residual, c.residual, 1e-12) << c.name;
    EXPECT_NEAR(det, c.det, 1e-12) << c.name;
    EXPECT_TRUE(sink.Messages().empty()) << c.name;
  }
}

struct PivotedCase {
  const char* name;
  Matrix A;
  Vector b;
  // An absolute bound on the diagonal element, not one relative to the largest: with diagonal 2
  // and 0.5 and tol 0.5 both unknowns stay, though 0.5 is only a quarter of 2.
  double tol;
  std::vector<double> x;
  // 1 marks an unknown dropped as dependent, whose x is then 0; 0 marks one that was kept. Entries
  // follow the columns of A, not the order in which pivoting took them.
  std::vector<double> flags;
  // Includes what a dropped unknown leaves unexplained: dropping the 1e-9 column leaves b's second
  // entry, so the residual is 1e-9, while tol 0 keeps the column and brings it to 0.
  double residual;
};

TEST(SolveLeastSquaresPivoted, KnownSystems) {
  const PivotedCase cases[] = {
      {"mean of two", MakeMatrix({{1}, {1}}), MakeVector({1, 3}), 0.001, {2}, {0}, std::sqrt(2.0)},
      {"larger column first", MakeMatrix({{1, 2}, {3, 4}}), MakeVector({5, 6}), 0.05, {-4, 4.5}, {0, 0}, 0.0},
      {"negative lead", MakeMatrix({{-2}, {0}}), MakeVector({4, 0}), 0.05, {-2}, {0}, 0.0},
      // Equal column norms: the lower index wins, the other column is dependent.
      {"tie goes to column 1", MakeMatrix({{1, 1}, {1, 1}, {0, 0}}), MakeVector({1, 1, 5}), 0.05, {1, 0}, {0, 1}, 5.0},
      {"zero column dropped", MakeMatrix({{0, 1}, {0, 1}, {0, 0}}), MakeVector({1, 1, 5}), 0.05, {0, 1}, {1, 0}, 5.0},
      {"all-zero matrix", MakeMatrix({{0, 0}, {0, 0}, {0, 0}}), MakeVector({1, 2, 2}), 0.05, {0, 0}, {1, 1}, 3.0},
      // |d| equal to tol is kept.
      {"diagonal equal to tol kept", MakeMatrix({{2, 0}, {0, 0.5}, {0, 0}}), MakeVector({2, 1, 1}), 0.5, {1, 2}, {0, 0},
       1.0},
      {"small diagonal dropped", MakeMatrix({{1, 0}, {0, 1e-9}, {0, 0}}), MakeVector({1, 1e-9, 0}), 0.05, {1, 0},
       {0, 1}, 1e-9},
      {"tol 0 keeps every unknown", MakeMatrix({{1, 0}, {0, 1e-9}, {0, 0}}), MakeVector({1, 1e-9, 0}), 0.0, {1, 1},
       {0, 0}, 0.0},
      // Column 3 is taken first and column 1 last; the swap must cover row 1 too.
      {"pivot order 3, 2, 1", MakeMatrix({{1, 0, 0}, {0, 2, 0}, {0, 0, 3}, {0, 0, 0}}), MakeVector({1, 4, 9, 2}), 0.05,
       {1, 2, 3}, {0, 0, 0}, 2.0},
  };
  for (const PivotedCase& c : cases) {
    testing::RecordingSink sink;
    Vector x(c.A.Cols());
    Vector flags(c.A.Cols());
    // A value that is neither 0 nor 1 shows whether the solver writes every flag, those of kept
    // unknowns included.
    for (int j = 1; j <= flags.Dim(); ++j) flags[j] = -7.0;
    const double residual = c.A.SolveLeastSquaresPivoted(x, c.b, c.tol, flags);
    ExpectVectorNear(x, c.x, 1e-12, c.name);
    // Flags are compared with tolerance 0, since they must be exactly 0 or 1.
    ExpectVectorNear(flags, c.flags, 0.0, c.name);
    EXPECT_NEAR(residual, c.residual, 1e-12) << c.name;
    EXPECT_TRUE(sink.Messages().empty()) << c.name;
  }
}

TEST(SolveLeastSquaresPivoted, ZeroMatrixGivesNormOfRightHandSide) {
  const Matrix A(4, 3);
  const Vector b = MakeVector({1, -2, 3, -4});
  // Starts away from 0, so the zeros checked below must have been written by the solver.
  Vector x = MakeVector({9, 9, 9});
  Vector flags(3);
  const double residual = A.SolveLeastSquaresPivoted(x, b, 1e-12, flags);
  // With every column dropped nothing of b is explained, so the residual is √(1 + 4 + 9 + 16) =
  // √30.
  EXPECT_DOUBLE_EQ(residual, b.Norm());
  for (int j = 1; j <= 3; ++j) {
    EXPECT_EQ(x[j], 0.0) << j;
    EXPECT_EQ(flags[j], 1.0) << j;
  }
}

// The number of unknowns comes from the columns of A, here 2, not from the size of x or flags. The
// markers 7 and 8 in entry 3 must survive both solvers.
TEST(SolveLeastSquares, EntriesBeyondTheUnknownsAreUntouched) {
  const Matrix A = MakeMatrix({{1, 2}, {3, 4}});
  const Vector b = MakeVector({5, 6});
  Vector x = MakeVector({0, 0, 7});
  Vector flags = MakeVector({0, 0, 8});
  double det = 0.0;
  A.SolveLeastSquares(x, b, &det);
  EXPECT_EQ(x[3], 7.0);
  A.SolveLeastSquaresPivoted(x, b, 0.05, flags);
  EXPECT_EQ(x[3], 7.0);
  EXPECT_EQ(flags[3], 8.0);
}

// A fixed pseudo-random sequence, independent of the library's generator.
double Scrambled(unsigned& state) {
  // Unsigned arithmetic wraps around by definition, so the overflow is harmless and the sequence
  // repeats on every run. The caller's state moves on with each call.
  state = state * 1103515245u + 12345u;
  // The low 8 bits are shifted out because they repeat with short periods in such a generator. The
  // remainder 0 to 20000 becomes -10 to 10 in steps of 0.001.
  return static_cast<double>((state >> 8) % 20001u) / 1000.0 - 10.0;
}

// Determinant by Gaussian elimination with partial pivoting.
double Determinant(Matrix A) {
  const int n = A.Rows();
  double det = 1.0;
  for (int k = 1; k <= n; ++k) {
    int p = k;
    for (int i = k + 1; i <= n; ++i) {
      if (std::fabs(A[i][k]) > std::fabs(A[p][k])) p = i;
    }
    if (p != k) {
      const Vector kept = A[k];
      A[k] = A[p];
      A[p] = kept;
      // Each exchange of two rows flips the sign of the determinant.
      det = -det;
    }
    det *= A[k][k];
    for (int i = k + 1; i <= n; ++i) {
      // Taken before the inner loop, which starts at column k and so clears the very A[i][k] the
      // factor is made from.
      const double factor = A[i][k] / A[k][k];
      for (int j = k; j <= n; ++j) A[i][j] -= factor * A[k][j];
    }
  }
  return det;
}

TEST(LeastSquaresProperties, BothSolversAgreeAndSatisfyTheNormalEquations) {
  unsigned state = 42u;
  for (int trial = 0; trial < 20; ++trial) {
    // n runs from 1 to 5 and m exceeds it by 0 to 3. As 5 and 4 share no factor, the 20 trials
    // meet each combination once; trial 7, for example, is 6x3. Every fourth trial is square.
    const int n = 1 + trial % 5;
    const int m = n + trial % 4;
    Matrix A(m, n);
    Vector b(m);
    for (int i = 1; i <= m; ++i) {
      for (int j = 1; j <= n; ++j) A[i][j] = Scrambled(state);
      b[i] = Scrambled(state);
    }
    const std::string row = "trial " + std::to_string(trial) + " (" + std::to_string(m) + "x" + std::to_string(n) + ")";
    Vector plain(n), pivoted(n), flags(n);
    double det = 0.0;
    const double plainResidual = A.SolveLeastSquares(plain, b, &det);
    // Tolerance 0 keeps every unknown, so both solvers face the same problem and must agree; a
    // positive one could drop a column.
    const double pivotedResidual = A.SolveLeastSquaresPivoted(pivoted, b, 0.0, flags);
    // The residual is recomputed from A and b, which the solvers leave unchanged, so the returned
    // norm is tested against the definition.
    const Vector r = b - A * plain;
    EXPECT_NEAR(plainResidual, r.Norm(), 1e-9) << row;
    EXPECT_NEAR(pivotedResidual, plainResidual, 1e-9) << row;
    // Aᵀ·r = 0 at the least-squares solution.
    const Vector normal = A.Transpose() * r;
    for (int j = 1; j <= n; ++j) {
      EXPECT_NEAR(normal[j], 0.0, 1e-9) << row << ", column " << j;
      EXPECT_NEAR(pivoted[j], plain[j], 1e-9) << row << ", unknown " << j;
      EXPECT_EQ(flags[j], 0.0) << row << ", unknown " << j;
    }
    if (m == n) {
      EXPECT_NEAR(plainResidual, 0.0, 1e-9) << row;
      // The bound is relative, because the determinant of a 5x5 matrix with entries up to 10 can
      // be large. The solver returns no sign, hence the absolute value.
      EXPECT_NEAR(det, std::fabs(Determinant(A)), 1e-9 * std::fabs(Determinant(A))) << row;
    }
  }
}

// The reflection takes the sign of the leading element, so a column close to
// an axis keeps its small component; the opposite sign would cancel to
// β ≈ 0 and leave the column unreflected.
TEST(LeastSquaresProperties, SignChoiceAvoidsCancellation) {
  // The squared small entry, 1e-22, is lost when added to 1, so the computed column norm is
  // exactly 1, and 1 - 1 would leave nothing to reflect with.
  const Matrix A = MakeMatrix({{1}, {1e-11}});
  const Vector b = MakeVector({0, 1});
  Vector x(1), flags(1);
  double det = 0.0;
  const double residual = A.SolveLeastSquares(x, b, &det);
  // The exact solution is 1e-11 / (1 + 1e-22). A bound of 1e-24 asks for about 13 correct digits,
  // which a lost small component could not meet.
  EXPECT_NEAR(x[1], 1e-11, 1e-24);
  EXPECT_NEAR(residual, 1.0, 1e-15);
  EXPECT_NEAR(det, 1.0, 1e-15);
  A.SolveLeastSquaresPivoted(x, b, 0.05, flags);
  EXPECT_NEAR(x[1], 1e-11, 1e-24);
  const Matrix negative = MakeMatrix({{-1}, {1e-11}});
  negative.SolveLeastSquares(x, b, &det);
  // Negating the lead leaves x positive: Aᵀ·b is still 1e-11, since b is 0 in the first row.
  EXPECT_NEAR(x[1], 1e-11, 1e-24);
}

// Column 2 is twice column 1, so the second diagonal element vanishes except for rounding. Only
// det and the absence of reports are checked; x has no unique value here.
TEST(SolveLeastSquares, SingularSystemGivesZeroDet) {
  testing::RecordingSink sink;
  const Matrix A = MakeMatrix({{1, 2}, {2, 4}, {3, 6}});
  Vector x(2);
  double det = 1.0;
  A.SolveLeastSquares(x, MakeVector({1, 2, 3}), &det);
  EXPECT_NEAR(det, 0.0, 1e-12);
  EXPECT_TRUE(sink.Messages().empty());
}

struct SizeCase {
  const char* name;
  Matrix A;
  Vector b;
  int xSize;
  int flagsSize;
  // One list serves both solvers, so they must report the same indices in the same order.
  std::vector<std::string> reports;  // for each solver call
};

// Broken size limits: each missing entry or row is reported once with its
// index, and the solvers stay inside every object (checked under ASan).
TEST(LeastSquaresSizes, EachMissingIndexIsReportedOnce) {
  const SizeCase cases[] = {
      {"fewer rows than columns", MakeMatrix({{1, 2, 3}}), MakeVector({1}), 3, 3,
       {"Matrix: Falscher Index: 2", "Matrix: Falscher Index: 3"}},
      {"b shorter than m", MakeMatrix({{1}, {1}, {1}}), MakeVector({3}), 1, 1,
       {"Vector: Falscher Index: 2", "Vector: Falscher Index: 3"}},
      {"x shorter than n", MakeMatrix({{1, 0}, {0, 1}}), MakeVector({1, 2}), 1, 2, {"Vector: Falscher Index: 2"}},
      {"x empty", MakeMatrix({{1, 0}, {0, 1}}), MakeVector({1, 2}), 0, 2,
       {"Vector: Falscher Index: 1", "Vector: Falscher Index: 2"}},
  };
  for (const SizeCase& c : cases) {
    Vector x(c.xSize);
    Vector flags(c.flagsSize);
    {
      // Each solver gets a sink of its own in its own block, so the messages of the first call
      // cannot count for the second.
      testing::RecordingSink sink;
      double det = 0.0;
      c.A.SolveLeastSquares(x, c.b, &det);
      EXPECT_EQ(sink.Messages(), c.reports) << c.name << ", plain";
    }
    {
      testing::RecordingSink sink;
      c.A.SolveLeastSquaresPivoted(x, c.b, 0.05, flags);
      EXPECT_EQ(sink.Messages(), c.reports) << c.name << ", pivoted";
    }
  }
}

TEST(LeastSquaresSizes, MissingEntriesOfBCountAsZero) {
  testing::RecordingSink sink;
  const Matrix A = MakeMatrix({{1}, {1}, {1}});
  Vector x(1), flags(1);
  double det = 0.0;
  // b = (3, 3) is taken as (3, 3, 0): mean 2, residual √(1 + 1 + 4).
  EXPECT_NEAR(A.SolveLeastSquares(x, MakeVector({3, 3}), &det), std::sqrt(6.0), 1e-12);
  EXPECT_NEAR(x[1], 2.0, 1e-12);
  EXPECT_NEAR(A.SolveLeastSquaresPivoted(x, MakeVector({3, 3}), 0.05, flags), std::sqrt(6.0), 1e-12);
  EXPECT_NEAR(x[1], 2.0, 1e-12);
  // One report from each of the two calls, not one for every access to the missing entry.
  EXPECT_EQ(sink.Messages(), (std::vector<std::string>{"Vector: Falscher Index: 3", "Vector: Falscher Index: 3"}));
}

// Missing flags must not spoil the solution: both indices are reported, and x still comes out as
// (1, 2).
TEST(LeastSquaresSizes, ShortFlagsAreReportedOnceEach) {
  testing::RecordingSink sink;
  const Matrix A = MakeMatrix({{1, 0}, {0, 1}, {0, 0}});
  Vector x(2), flags(0);
  A.SolveLeastSquaresPivoted(x, MakeVector({1, 2, 0}), 0.05, flags);
  EXPECT_EQ(sink.Messages(), (std::vector<std::string>{"Vector: Falscher Index: 1", "Vector: Falscher Index: 2"}));
  EXPECT_NEAR(x[1], 1.0, 1e-12);
  EXPECT_NEAR(x[2], 2.0, 1e-12);
}

// [A | b] as one matrix, solved in place, gives the same bits and reports as
// the forms with a separate b, the padded copy for fewer rows included.
Matrix Augmented(const Matrix& A, const Vector& b) {
  // Column n + 1 holds b, so the number of unknowns is one less than the number of columns.
  Matrix W(A.Rows(), A.Cols() + 1);
  for (int i = 1; i <= A.Rows(); ++i) {
    for (int j = 1; j <= A.Cols(); ++j) W[i][j] = A[i][j];
    W[i][A.Cols() + 1] = b[i];
  }
  return W;
}

// Stricter than ==, which takes 0.0 and -0.0 as equal; it also accepts a NaN with the same bits,
// which == would reject.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(AugmentedLeastSquares, SameBitsAndReportsAsSeparateRightHandSide) {
  const struct {
    const char* name;
    Matrix A;
    Vector b;
  } cases[] = {
      {"square", MakeMatrix({{4, 1, 0}, {1, 3, 1}, {0, 1, 2}}), MakeVector({1, 2, 3})},
      {"tall", MakeMatrix({{1, 0.1}, {1, 0.7}, {1, 1.9}, {1, 3.3}, {1, 4.1}}), MakeVector({0.3, 1.1, 2.9, 4.2, 6.1})},
      {"rank deficient", MakeMatrix({{1, 2}, {2, 4}, {3, 6}}), MakeVector({1, 0, 1})},
      {"fewer rows than columns", MakeMatrix({{1, 2, 3}}), MakeVector({1})},
  };
  for (const auto& c : cases) {
    const int n = c.A.Cols();
    for (const bool pivoted : {false, true}) {
      Vector x(n), flags(n), xIn(n), flagsIn(n);
      // Both det values start equal because the pivoted solvers take no det; the comparison below
      // then holds for those runs too.
      double det = 0.0, detIn = 0.0, residual = 0.0, residualIn = 0.0;
      testing::RecordingSink separate;
      residual = pivoted ? c.A.SolveLeastSquaresPivoted(x, c.b, 0.05, flags) : c.A.SolveLeastSquares(x, c.b, &det);
      const std::vector<std::string> reports = separate.Messages();
      testing::RecordingSink inPlace;
      // Built anew for every run, because the solver overwrites it.
      Matrix W = Augmented(c.A, c.b);
      residualIn = pivoted ? W.SolveAugmentedLeastSquaresPivoted(xIn, 0.05, flagsIn)
                           : W.SolveAugmentedLeastSquares(xIn, &detIn);
      const std::string row = std::string(c.name) + (pivoted ? ", pivoted" : ", plain");
      EXPECT_EQ(inPlace.Messages(), reports) << row;
      EXPECT_TRUE(SameBits(residualIn, residual)) << row;
      EXPECT_TRUE(SameBits(detIn, det)) << row;
      for (int j = 1; j <= n; ++j) {
        EXPECT_TRUE(SameBits(xIn[j], x[j])) << row << ", x" << j;
        EXPECT_TRUE(SameBits(flagsIn[j], flags[j])) << row << ", flag " << j;
      }
    }
  }
}

// Without columns there is not even a right-hand side to split off. Both forms return 0 with one
// message each and leave x, flags and det at their starting values.
TEST(AugmentedLeastSquares, MatrixWithoutColumnsIsRefused) {
  Matrix W(3, 0);
  Vector x = MakeVector({7}), flags = MakeVector({7});
  double det = 5.0;
  testing::RecordingSink sink;
  EXPECT_EQ(W.SolveAugmentedLeastSquares(x, &det), 0.0);
  EXPECT_EQ(W.SolveAugmentedLeastSquaresPivoted(x, 0.05, flags), 0.0);
  EXPECT_EQ(sink.Messages(), std::vector<std::string>(2, "Matrix: Keine rechte Seite"));
  EXPECT_EQ(x[1], 7.0);
  EXPECT_EQ(flags[1], 7.0);
  EXPECT_EQ(det, 5.0);
}

}  // namespace
}  // namespace vantrel
