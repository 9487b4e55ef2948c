/*
 * Checks Matrix::Inverse through two results: the elements it returns and the messages it reports
 * meanwhile. Each case places a RecordingSink before the call and then compares the recorded
 * texts, including their number and order. Reports do not stop the calculation, so singular and
 * non-square input still yields a matrix whose size and elements are examined. Regular matrices
 * are compared exactly where the choice of pivot row shows in the last digits, and by multiplying
 * back where the elements are random.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "numeric/matrix.h"
#include "tests/support/numeric_builders.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace {

using testing::Elements;
using testing::Identity;
using testing::MakeMatrix;
using testing::RecordingSink;
using testing::Repeated;
using Texts = std::vector<std::string>;
using Rows = std::vector<std::vector<double>>;

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
// Messages are compared as whole strings, so any change to the reported wording or punctuation has
// to be repeated here.
const std::string kSingular = "Invertierung: Matrix ist numerisch singulär!";
const std::string kNotSquare = "Invertierung: Keine quadratische Matrix gegeben!!";

TEST(MatrixInverse, RegularMatricesExactly) {
  struct Case {
    const char* name;
    Matrix m;
    Rows expected;
  };
  // The exact comparison makes the choice of pivot row visible. For rows (1, 2) and (1, 3),
  // subtracting row 1 from row 2 leaves (0, 1) with right side (-1, 1); taking twice that from row
  // 1 gives (3, -2).
  const Case cases[] = {
      {"diagonal", MakeMatrix({{2, 0}, {0, 4}}), {{0.5, 0}, {0, 0.25}}},
      // Without the row exchange the first pivot would be 0.
      {"exchange matrix is its own inverse", MakeMatrix({{0, 1}, {1, 0}}), {{0, 1}, {1, 0}}},
      {"equal magnitudes, rows (1, 2) and (1, 3)", MakeMatrix({{1, 2}, {1, 3}}), {{3, -2}, {-1, 1}}},
      // On a tie the first row stays the pivot; this gives the correctly rounded
      // inverse, while pivoting on row 2 leaves -0.19999999999999996 in (1, 2).
      {"tie with opposite signs", MakeMatrix({{1, 1}, {-1, 4}}), {{0.8, -0.2}, {0.2, 0.2}}},
      // ... and here 1.2000000000000002 in (1, 1).
      {"tie with equal signs", MakeMatrix({{1, 1}, {1, 6}}), {{1.2, -0.2}, {-0.2, 0.2}}},
      // Rows 2 and 3 tie at 4 in column 1: row 2 is taken; taking row 3 gives
      // -2.9999999999999973 in (1, 1).
      {"tie below the diagonal",
       MakeMatrix({{1, -3, 2}, {4, 0, 3}, {4, 3, 2}}),
       {{-3, 4, -3}, {4.0 / 3.0, -2, 5.0 / 3.0}, {4, -5, 4}}},
      {"1x1", MakeMatrix({{4}}), {{0.25}}},
      {"0x0", Matrix(0, 0), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSink sink;
    // Copied before the call, so that a change made to the operand during inversion would show in
    // the comparison below.
    const Matrix before = c.m;
    const Matrix inverse = c.m.Inverse();
    EXPECT_EQ(Elements(inverse), c.expected);
    EXPECT_EQ(Elements(c.m), Elements(before));  // a constant operation
    EXPECT_TRUE(sink.Messages().empty());
  }
}

TEST(MatrixInverse, InverseTimesMatrixIsTheIdentity) {
  // One generator serves all sizes and trials, so each matrix differs from the last; adding a size
  // or trial changes the matrices that follow it.
  std::mt19937 generator(2024);
  std::uniform_real_distribution<double> element(-1.0, 1.0);
  // Sizes 1 to 4 keep their elements inside the object, while 5, 6 and 9 use a heap block.
  for (int n : {1, 2, 3, 4, 5, 6, 9}) {
    for (int trial = 0; trial < 4; ++trial) {
      SCOPED_TRACE(::testing::Message() << "n = " << n << ", trial " << trial);
      // Diagonally dominant, hence well conditioned; the shuffle of the
      // dominant entries forces row exchanges.
      std::vector<int> place(static_cast<size_t>(n));
      // Holds the columns 1 to n in shuffled order, giving each row and each column exactly one
      // dominant entry.
      for (int i = 0; i < n; ++i) place[static_cast<size_t>(i)] = i + 1;
      std::shuffle(place.begin(), place.end(), generator);
      Matrix m(n, n);
      for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) m[i][j] = element(generator);
        // The added n + 1 outweighs the random element already there, so the entry has a magnitude
        // of at least n while the other n - 1 in its row sum to at most n - 1. For n = 3 that is
        // at least 3 against at most 2, which keeps the matrix regular for any shuffle.
        m[i][place[static_cast<size_t>(i - 1)]] += (element(generator) < 0 ? -1.0 : 1.0) * (n + 1.0);
      }
      RecordingSink sink;
      const Matrix inverse = m.Inverse();
      ASSERT_EQ(inverse.Rows(), n);
      ASSERT_EQ(inverse.Cols(), n);
      // Both products are formed because rounding can leave an error that is larger on one side
      // than on the other.
      const Matrix left = inverse * m;
      const Matrix right = m * inverse;
      const Matrix identity = Identity(n);
      for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
          EXPECT_NEAR(left[i][j], identity[i][j], 1e-13) << "inverse * m at (" << i << ", " << j << ")";
          EXPECT_NEAR(right[i][j], identity[i][j], 1e-13) << "m * inverse at (" << i << ", " << j << ")";
        }
      }
      EXPECT_TRUE(sink.Messages().empty());
    }
  }
}

TEST(MatrixInverse, OneByOnePivotThreshold) {
  struct Case {
    const char* name;
    double element;
    int singularReports;
    double expected;
  };
  // The limit applies to the magnitude, and a pivot below it is still used as divisor: 1e-31 gives
  // one report and about 1e31. Zero therefore yields an infinity with the sign of the zero, and
  // infinity passes unreported with inverse 0.
  const Case cases[] = {
      {"1e-30 is still a pivot", 1e-30, 0, 1.0 / 1e-30},
      {"1e-31 is reported and still divided by", 1e-31, 1, 1.0 / 1e-31},
      {"-1e-31 likewise", -1e-31, 1, 1.0 / -1e-31},
      {"zero", 0.0, 1, kInf},
      {"negative zero", -0.0, 1, -kInf},
      {"infinity", kInf, 0, 0.0},
      {"not-a-number", kNaN, 1, kNaN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSink sink;
    const Matrix inverse = MakeMatrix({{c.element}}).Inverse();
    ASSERT_EQ(inverse.Rows(), 1);
    // A not-a-number is unequal even to itself, so EXPECT_EQ could not confirm it.
    if (std::isnan(c.expected)) {
      EXPECT_TRUE(std::isnan(inverse[1][1]));
    } else {
      EXPECT_EQ(inverse[1][1], c.expected);
    }
    EXPECT_EQ(sink.Messages(), Repeated(kSingular, c.singularReports));
  }
}

TEST(MatrixInverse, SingularMatricesReportOncePerColumnAndGoOn) {
  {
    SCOPED_TRACE("2x2 zero matrix: both columns");
    RecordingSink sink;
    // Dividing by the zero pivot gives 0/0 in the first column already, and the not-a-number then
    // spreads to all four elements.
    const Matrix inverse = Matrix(2, 2).Inverse();
    EXPECT_EQ(sink.Messages(), Repeated(kSingular, 2));
    for (int i = 1; i <= 2; ++i)
      for (int j = 1; j <= 2; ++j) EXPECT_TRUE(std::isnan(inverse[i][j])) << "(" << i << ", " << j << ")";
  }
  {
    SCOPED_TRACE("rows (1, 2) and (2, 4): column 2 only");
    RecordingSink sink;
    const Matrix inverse = MakeMatrix({{1, 2}, {2, 4}}).Inverse();
    EXPECT_EQ(sink.Messages(), Repeated(kSingular, 1));
    // The signs show that row 2 became the first pivot row. Eliminating with (2, 4) leaves (0, 0)
    // with right side (1, -0.5), and division by 0 makes that (inf, -inf). Without the exchange
    // the right side would be (-2, 1) and all signs would be reversed.
    EXPECT_EQ(Elements(inverse), (Rows{{-kInf, kInf}, {kInf, -kInf}}));
  }
  {
    SCOPED_TRACE("a not-a-number pivot stays (nothing compares greater) and is reported");
    RecordingSink sink;
    const Matrix inverse = MakeMatrix({{kNaN, 1}, {2, 1}}).Inverse();
    // Elimination with the first pivot carries the not-a-number into row 2, so the second column
    // is reported too.
    EXPECT_EQ(sink.Messages(), Repeated(kSingular, 2));
    EXPECT_TRUE(std::isnan(inverse[1][1]));
  }
  {
    SCOPED_TRACE("5x5 of rank 2 (heap): columns 3 to 5");
    // Rows (1, i, 1 + 3i, 1 + 4i, 1 + 5i): with these integers the elimination
    // cancels exactly, so columns 3 to 5 get pivots of exactly 0.
    Matrix m(5, 5);
    for (int i = 1; i <= 5; ++i) {
      m[i][1] = 1.0;
      m[i][2] = i;
      // Each later column is column 1 plus j times column 2, which limits the rank to 2; row 2 is
      // (1, 2, 7, 9, 11).
      for (int j = 3; j <= 5; ++j) m[i][j] = m[i][1] + j * m[i][2];
    }
    RecordingSink sink;
    const Matrix inverse = m.Inverse();
    EXPECT_EQ(sink.Messages(), Repeated(kSingular, 3));
    ASSERT_EQ(inverse.Rows(), 5);
    for (int i = 1; i <= 5; ++i)
      for (int j = 1; j <= 5; ++j) EXPECT_FALSE(std::isfinite(inverse[i][j])) << "(" << i << ", " << j << ")";
  }
}

TEST(MatrixInverse, NonSquareReportsFirstAndGivesRowsByRows) {
  struct Case {
    const char* name;
    Matrix m;
    Texts reports;
  };
  // The shape is reported before any pivot, and the order of the texts is compared. The 3x2 case
  // works as 3x3 with a zero third column, hence one singular report; 6x3 lacks three columns,
  // hence three. With no rows there are no pivots to report.
  const Case cases[] = {
      // Columns beyond the row count are ignored: the leading 2x2 block is regular.
      {"2x3", MakeMatrix({{2, 0, 7}, {0, 4, 7}}), {kNotSquare}},
      {"3x6 (heap columns)", MakeMatrix({{1, 0, 0, 9, 9, 9}, {0, 1, 0, 9, 9, 9}, {0, 0, 1, 9, 9, 9}}), {kNotSquare}},
      // Missing columns count as zeros, so their pivots are reported.
      {"3x2", MakeMatrix({{1, 0}, {0, 1}, {0, 0}}), {kNotSquare, kSingular}},
      {"6x3 (heap rows)", Identity(6).SubMatrix(1, 6, 1, 3), {kNotSquare, kSingular, kSingular, kSingular}},
      {"0x3", Matrix(0, 3), {kNotSquare}},
      {"3x0", Matrix(3, 0), {kNotSquare, kSingular, kSingular, kSingular}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSink sink;
    const Matrix inverse = c.m.Inverse();
    EXPECT_EQ(inverse.Rows(), c.m.Rows());
    EXPECT_EQ(inverse.Cols(), c.m.Rows());
    EXPECT_EQ(sink.Messages(), c.reports);
  }
  // The loop compares only sizes and reports, so the values are checked here: the column of sevens
  // has no influence on the result. This sink takes the report that the call makes.
  RecordingSink sink;
  EXPECT_EQ(Elements(MakeMatrix({{2, 0, 7}, {0, 4, 7}}).Inverse()), (Rows{{0.5, 0}, {0, 0.25}}));
}

}  // namespace
}  // namespace vantrel
