/*
 * Checks Matrix arithmetic, access, copying and text output, together with the orthogonal
 * component of a Vector, and pins how wrong sizes and indices are handled. Faulty input does not
 * stop a calculation: it is reported as a text, and the work goes on with zeros. The tests see
 * those texts through a RecordingSink that must exist while the operation runs, and compare them
 * as an ordered list, so the number and order of element accesses are part of what is tested.
 * Results are turned into nested standard vectors by Elements and compared exactly wherever the
 * values are whole numbers. Many tests walk a table of cases, creating a new sink for each case
 * when reports are expected.
 */
#include "numeric/matrix.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "tests/support/numeric_builders.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace {

using testing::Elements;
using testing::Identity;
using testing::MakeMatrix;
using testing::MakeVector;
using testing::RecordingSink;
using testing::Repeated;
using Texts = std::vector<std::string>;
using Values = std::vector<double>;
using Rows = std::vector<std::vector<double>>;

// Compares unequal to everything, itself included, so tests using it look at a bool result and
// never at the element.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const std::string kRowIndex = "Matrix: Falscher Index: ";
// An element report comes from the second bracket of m[i][j], a row report from the first. The
// prefix therefore shows which of the two indices was outside.
const std::string kElementIndex = "Vector: Falscher Index: ";

// Joins the lists in the order given and keeps duplicates. Both matter, because the result is
// compared with the sink's messages position by position.
Texts Concat(std::initializer_list<Texts> parts) {
  Texts all;
  for (const Texts& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Rz(a)·Ry(b)·Rx(c), angles in radians.
Matrix Rotation(double a, double b, double c) {
  const Matrix rz = MakeMatrix({{std::cos(a), -std::sin(a), 0}, {std::sin(a), std::cos(a), 0}, {0, 0, 1}});
  const Matrix ry = MakeMatrix({{std::cos(b), 0, std::sin(b)}, {0, 1, 0}, {-std::sin(b), 0, std::cos(b)}});
  const Matrix rx = MakeMatrix({{1, 0, 0}, {0, std::cos(c), -std::sin(c)}, {0, std::sin(c), std::cos(c)}});
  // Rounding leaves the rows and columns of this product only close to length 1, so it suits
  // checks that have a tolerance, not exact comparison.
  return rz * ry * rx;
}

// A rows × cols matrix with element (i, j) = 10·i + j.
Matrix Numbered(int rows, int cols) {
  Matrix m(rows, cols);
  // Indices start at 1, so element (2, 3) is 23. Up to 10 columns all values differ, and a wrong
  // value in a result shows which element was read instead. The values are whole numbers, which
  // keeps sums and products of them exact in double.
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= cols; ++j) m[i][j] = 10.0 * i + j;
  return m;
}

TEST(MatrixConstruction, ZerosOfTheGivenSize) {
  RecordingSink sink;
  struct Case {
    int rows, cols, expectRows, expectCols;
  };
  // A negative size becomes 0 without touching the other one: (-2, 3) gives 0 x 3 and (2, -1)
  // gives two rows of no elements.
  const Case cases[] = {{2, 3, 2, 3}, {4, 4, 4, 4}, {5, 2, 5, 2}, {9, 7, 9, 7},
                        {0, 3, 0, 3}, {-2, 3, 0, 3}, {2, -1, 2, 0}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "Matrix(" << c.rows << ", " << c.cols << ")");
    const Matrix m(c.rows, c.cols);
    // Both sizes are checked apart from the elements, because a 0 x 3 matrix has no row from which
    // its 3 columns could be seen.
    EXPECT_EQ(m.Rows(), c.expectRows);
    EXPECT_EQ(m.Cols(), c.expectCols);
    EXPECT_EQ(Elements(m), Rows(static_cast<size_t>(c.expectRows), Values(static_cast<size_t>(c.expectCols), 0.0)));
  }
  // The one sink spans all cases, so this also states that negative sizes are accepted silently.
  EXPECT_TRUE(sink.Messages().empty());
}

// A size of INT_MAX leaves no int for slot 0: reported once, and that size
// counts as 0; INT_MIN is a negative size like any other.
TEST(MatrixConstruction, SizeIntMaxIsReportedAndCountsAsZero) {
  struct Case {
    int rows, cols, expectRows, expectCols;
    Texts reports;
  };
  const std::string tooLarge = "Matrix: Dimension zu groß: ";
  // The report shows both sizes as they were passed, before any is set to 0, hence the -2147483648
  // in the last case. Two sizes of INT_MAX still give a single report.
  const Case cases[] = {
      {INT_MAX, 3, 0, 3, {tooLarge + "2147483647 x 3"}},
      {2, INT_MAX, 2, 0, {tooLarge + "2 x 2147483647"}},
      {INT_MAX, INT_MAX, 0, 0, {tooLarge + "2147483647 x 2147483647"}},
      {INT_MIN, INT_MIN, 0, 0, {}},
      {INT_MAX, INT_MIN, 0, 0, {tooLarge + "2147483647 x -2147483648"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "Matrix(" << c.rows << ", " << c.cols << ")");
    // The sink has to exist before the matrix, since the constructor itself reports.
    RecordingSink sink;
    const Matrix m(c.rows, c.cols);
    EXPECT_EQ(m.Rows(), c.expectRows);
    EXPECT_EQ(m.Cols(), c.expectCols);
    EXPECT_EQ(Elements(m), Rows(static_cast<size_t>(c.expectRows), Values(static_cast<size_t>(c.expectCols), 0.0)));
    EXPECT_EQ(m[c.expectRows + 1].Dim(), c.expectCols);  // the zero row, after its report
    // The constructor's report comes first, then the one for the row access above. For (2,
    // INT_MAX) that is the size text with "2 x 2147483647", followed by row index 3.
    EXPECT_EQ(sink.Messages(), Concat({c.reports, {kRowIndex + std::to_string(c.expectRows + 1)}}));
  }
}

TEST(MatrixAccess, OutOfRangeRowIsReportedAndYieldsARowOfZeros) {
  struct Case {
    const char* name;
    int rows, cols, index;
  };
  const Case cases[] = {
      {"row 3 of a 2 x 3 matrix", 2, 3, 3},
      {"row 0", 2, 3, 0},
      {"negative row", 2, 3, -1},
      {"INT_MIN", 2, 3, INT_MIN},
      {"INT_MAX", 2, 3, INT_MAX},
      {"row 7 of a heap 6 x 2 matrix", 6, 2, 7},
      {"row 0 of a heap 6 x 2 matrix", 6, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSink sink;
    Matrix m = Numbered(c.rows, c.cols);
    const Matrix original = m;

    const Values zeros(static_cast<size_t>(c.cols), 0.0);
    // The reference is to a stand-alone row, not to a row of m. Using it further is no new row
    // access and adds no report.
    Vector& spare = m[c.index];
    EXPECT_EQ(Elements(spare), zeros);
    spare[1] = 77.0;  // writes to the spare only
    const Matrix& constant = m;
    EXPECT_EQ(Elements(constant[c.index]), zeros);
    // Even a spare resized by assignment leaves the constant form and the
    // next changeable access with Cols() zeros.
    m[c.index] = MakeVector({1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(Elements(constant[c.index]), zeros);
    EXPECT_EQ(Elements(m[c.index]), zeros);

    // Five row accesses with the bad index were made: the reference, three reads through Elements
    // and the assignment. Writing spare[1] adds nothing, because index 1 exists in a row of 2 or 3
    // zeros.
    EXPECT_EQ(sink.Messages(), Repeated(kRowIndex + std::to_string(c.index), 5));
    // Neither the write of 77.0 nor the assigned 7-vector may have reached a real row.
    EXPECT_EQ(Elements(m), Elements(original));
  }
}

TEST(MatrixAccess, ElementOutsideARowIsReportedByTheVectorAccess) {
  RecordingSink sink;
  Matrix m(2, 3);
  // Row 1 exists, so only the element index 4 is reported. The 5.0 goes to the vector's own spare,
  // which is back at 0.0 on the next access.
  m[1][4] = 5.0;
  EXPECT_EQ(m[1][4], 0.0);
  EXPECT_EQ(sink.Messages(), Repeated(kElementIndex + "4", 2));
  EXPECT_EQ(Elements(m), Rows(2, Values(3, 0.0)));
}

TEST(MatrixArithmetic, MatchingSizes) {
  RecordingSink sink;
  const Matrix a = MakeMatrix({{1, 2}, {3, 4}});
  // b is 10 times a, so element (1, 1) of a * b is 1·10 + 2·30 = 70 and element (2, 2) is 3·20 +
  // 4·40 = 220.
  const Matrix b = MakeMatrix({{10, 20}, {30, 40}});
  EXPECT_EQ(Elements(a + b), (Rows{{11, 22}, {33, 44}}));
  EXPECT_EQ(Elements(a - b), (Rows{{-9, -18}, {-27, -36}}));
  EXPECT_EQ(Elements(-a), (Rows{{-1, -2}, {-3, -4}}));
  EXPECT_EQ(Elements(2.0 * a), (Rows{{2, 4}, {6, 8}}));
  EXPECT_EQ(Elements(a * 2.0), (Rows{{2, 4}, {6, 8}}));
  EXPECT_EQ(Elements(a * b), (Rows{{70, 100}, {150, 220}}));
  EXPECT_EQ(Elements(a * MakeVector({1, -1})), (Values{-1, -1}));
  // Operands stay untouched.
  EXPECT_EQ(Elements(a), (Rows{{1, 2}, {3, 4}}));

  // 2 x 3 times 3 x 2 is 2 x 2.
  const Matrix wide = MakeMatrix({{1, 2, 3}, {4, 5, 6}});
  const Matrix tall = MakeMatrix({{7, 8}, {9, 10}, {11, 12}});
  // Element (1, 1) is 1·7 + 2·9 + 3·11 = 58. In the reverse order the inner length is 2 and the
  // same element is 1·7 + 2·8... replaced by rows of tall with columns of wide: 7·1 + 8·4 = 39.
  EXPECT_EQ(Elements(wide * tall), (Rows{{58, 64}, {139, 154}}));
  EXPECT_EQ(Elements(tall * wide), (Rows{{39, 54, 69}, {49, 68, 87}, {59, 82, 105}}));
  EXPECT_TRUE(sink.Messages().empty());
}

TEST(MatrixArithmetic, HeapSizedProductAgreesWithItsDefinition) {
  RecordingSink sink;
  const Matrix a = Numbered(6, 5);
  const Matrix b = Numbered(5, 7);
  const Matrix product = a * b;
  // A wrong size ends the test here, before the loops produce a failure for each element.
  ASSERT_EQ(product.Rows(), 6);
  ASSERT_EQ(product.Cols(), 7);
  for (int i = 1; i <= 6; ++i) {
    for (int j = 1; j <= 7; ++j) {
      double sum = 0.0;
      // The definition written out with the formula of Numbered instead of reads from a and b. For
      // (1, 1) it is 121 + 252 + 403 + 574 + 765 = 2115, and whole numbers allow the exact
      // comparison.
      for (int k = 1; k <= 5; ++k) sum += (10.0 * i + k) * (10.0 * k + j);
      EXPECT_EQ(product[i][j], sum) << "(" << i << ", " << j << ")";
    }
  }
  // This vector subtracts column 5 from column 1, which gives (10·i + 1) − (10·i + 5) = −4 in each
  // row.
  const Vector v = MakeVector({1, 0, 0, 0, -1});
  EXPECT_EQ(Elements(a * v), (Values{-4, -4, -4, -4, -4, -4}));
  EXPECT_EQ(Elements(Identity(6) * a), Elements(a));
  EXPECT_TRUE(sink.Messages().empty());
}

// A matrix operation run with a recording sink: its elements and its reports.
struct OperationCase {
  const char* name;
  // A function rather than a finished matrix: the operation must run while the sink of
  // ExpectOperationCases exists, and a value in the table would have been computed before that.
  std::function<Matrix()> operation;
  Texts reports;
  Rows expected;
};

// N is deduced from the table, so the array is passed by reference with its length and the
// range-based loop works on it.
template <size_t N>
void ExpectOperationCases(const OperationCase (&cases)[N]) {
  for (const OperationCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSink sink;
    const Matrix result = c.operation();
    EXPECT_EQ(Elements(result), c.expected);
    // The list must match in full, so an additional report fails the case just as a missing one
    // does.
    EXPECT_EQ(sink.Messages(), c.reports);
  }
}

TEST(MatrixArithmetic, SizeMismatchReportsOnceThenEveryOutsideAccess) {
  // The lambdas below capture these by reference, so both matrices have to live until
  // ExpectOperationCases has returned.
  const Matrix two = Numbered(2, 2);
  const Matrix three = Numbered(3, 3);
  const std::string sum = "+: verschiedene Matrizen-Dimensionen!";
  const std::string difference = "-: verschiedene Matrizen-Dimensionen!";
  // The texts are compared character by character. This one has spaces around the hyphen, unlike
  // the two above.
  const std::string product = "*: Unvereinbare Matrizen - Dimensionen!";
  // 3 x 3 against 2 x 2: column 3 of rows 1 and 2 and all of row 3 lie outside
  // B; row 3 yields the spare row of 2 zeros, whose element 3 is outside too.
  const Texts outsideOf2x2 = {kElementIndex + "3", kElementIndex + "3", kRowIndex + "3",
                              kRowIndex + "3",     kRowIndex + "3",     kElementIndex + "3"};
  // Sums and differences take the size of the left operand, and what the right one lacks counts as
  // 0.0: element (1, 3) of 3x3 + 2x2 is 13 + 0. A product takes its rows from the left and its
  // columns from the right operand, so 2x2 * 3x3 is 2 x 3. Its first element is 11·11 + 12·21 =
  // 373.
  const OperationCase cases[] = {
      {"2x2 + 3x3", [&] { return two + three; }, {sum}, {{22, 24}, {42, 44}}},
      {"2x2 - 3x3", [&] { return two - three; }, {difference}, {{0, 0}, {0, 0}}},
      {"3x3 + 2x2", [&] { return three + two; }, Concat({{sum}, outsideOf2x2}),
       {{22, 24, 13}, {42, 44, 23}, {31, 32, 33}}},
      {"3x3 - 2x2", [&] { return three - two; }, Concat({{difference}, outsideOf2x2}),
       {{0, 0, 13}, {0, 0, 23}, {31, 32, 33}}},
      {"2x3 + 3x2 (same count, other shape)", [&] { return Numbered(2, 3) + Numbered(3, 2); },
       {sum, kElementIndex + "3", kElementIndex + "3"}, {{22, 24, 13}, {42, 44, 23}}},
      // Inner length 3 runs past B's 2 rows: row 3 of B once per result element.
      {"2x3 * 2x3", [&] { return Numbered(2, 3) * Numbered(2, 3); }, Concat({{product}, Repeated(kRowIndex + "3", 6)}),
       {{11 * 11 + 12 * 21, 11 * 12 + 12 * 22, 11 * 13 + 12 * 23},
        {21 * 11 + 22 * 21, 21 * 12 + 22 * 22, 21 * 13 + 22 * 23}}},
      {"2x2 * 3x3 (inner length 2 stays inside)", [&] { return two * three; }, {product},
       {{11 * 11 + 12 * 21, 11 * 12 + 12 * 22, 11 * 13 + 12 * 23},
        {21 * 11 + 22 * 21, 21 * 12 + 22 * 22, 21 * 13 + 22 * 23}}},
  };
  ExpectOperationCases(cases);
}

TEST(MatrixArithmetic, HeapSizedMismatchStaysInsideTheOperands) {
  RecordingSink sink;
  const Matrix result = Numbered(6, 6) + Numbered(5, 5);
  ASSERT_EQ(result.Rows(), 6);
  ASSERT_EQ(result.Cols(), 6);
  // 66 + 0, as B has no row 6, while element (5, 5) below is inside both operands and gives 55 +
  // 55.
  EXPECT_EQ(result[6][6], 66.0);
  EXPECT_EQ(result[5][5], 110.0);
  // Column 6 of rows 1 to 5; row 6 six times, plus its element 6.
  Texts expected = {"+: verschiedene Matrizen-Dimensionen!"};
  for (int i = 1; i <= 5; ++i) expected.push_back(kElementIndex + "6");
  // The row is looked up again for each element, which makes six reports. The element report comes
  // last because the row of 5 zeros is fetched before its element 6 is read.
  for (int j = 1; j <= 6; ++j) expected.push_back(kRowIndex + "6");
  expected.push_back(kElementIndex + "6");
  EXPECT_EQ(sink.Messages(), expected);
}

TEST(MatrixArithmetic, ProductReadsARowOfAnotherLengthThroughTheGuardedAccess) {
  // A row assigned a vector of another length: its missing elements are
  // reported and count as 0.0, in either operand, inline or on the heap.
  const OperationCase cases[] = {
      {"right operand, row 2 shortened to 1",
       [] {
         Matrix b = MakeMatrix({{1, 2}, {3, 4}});
         // Assigning through the row changes that row's length, while the matrix keeps its 2
         // columns. Element 2 of this row is then read for both results in column 2, including the
         // one where its factor is 0, hence two reports.
         b[2] = MakeVector({5});
         return Identity(2) * b;
       },
       Repeated(kElementIndex + "2", 2),
       {{1, 2}, {5, 0}}},
      {"left operand, row 1 shortened to 1",
       [] {
         Matrix a = MakeMatrix({{1, 2}, {3, 4}});
         // Here the short row belongs to the left operand. Its missing element 2 is needed for
         // both results in row 1: 7·1 + 0·0 = 7 and 7·0 + 0·1 = 0.
         a[1] = MakeVector({7});
         return a * Identity(2);
       },
       Repeated(kElementIndex + "2", 2),
       {{7, 0}, {3, 4}}},
      {"heap operand, row 3 shortened to 5",
       [] {
         Matrix b = Numbered(6, 6);
         // Column 6 of the product reads the missing element once for each of the 6 result rows.
         // Only row 3 shows the 0.0, since the identity multiplies it by 0 elsewhere.
         b[3] = MakeVector({1, 2, 3, 4, 5});
         return Identity(6) * b;
       },
       Repeated(kElementIndex + "6", 6),
       {{11, 12, 13, 14, 15, 16},
        {21, 22, 23, 24, 25, 26},
        {1, 2, 3, 4, 5, 0},
        {41, 42, 43, 44, 45, 46},
        {51, 52, 53, 54, 55, 56},
        {61, 62, 63, 64, 65, 66}}},
  };
  ExpectOperationCases(cases);
}

TEST(MatrixArithmetic, MatrixTimesVectorMismatchReportsOncePlusOncePerRow) {
  struct Case {
    const char* name;
    Matrix m;
    Vector v;
    Values expected;
  };
  // Missing vector elements count as 0.0 and extra ones are ignored: row 1 gives 11 + 12 = 23 with
  // the 2-vector and 11 + 12 + 13 = 36 with the 4-vector.
  const Case cases[] = {
      {"3x3 * 2-vector", Numbered(3, 3), MakeVector({1, 1}), {23, 43, 63}},
      {"3x3 * 4-vector", Numbered(3, 3), MakeVector({1, 1, 1, 1}), {36, 66, 96}},
      {"6x2 * 3-vector (heap)", Numbered(6, 2), MakeVector({1, 0, 5}), {11, 21, 31, 41, 51, 61}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSink sink;
    const Vector result = c.m * c.v;
    EXPECT_EQ(Elements(result), c.expected);
    // The product reports the mismatch once, and then the dot product of each row reports it
    // again, so a matrix of 6 rows gives 7 texts.
    EXPECT_EQ(sink.Messages(),
              Concat({{"Matrix * Vector: Falsche Dimension"},
                      Repeated("Salarprodukt: Verschiedene Dimensionen", c.m.Rows())}));
  }
}

TEST(MatrixTranspose, SwapsRowsAndColumns) {
  RecordingSink sink;
  // The 0 x 3 matrix becomes 3 x 0. Its element loops do nothing, so the size checks carry that
  // case.
  for (const Matrix& m : {Numbered(2, 3), Numbered(6, 2), Numbered(5, 5), Matrix(0, 3)}) {
    SCOPED_TRACE(::testing::Message() << m.Rows() << " x " << m.Cols());
    const Matrix t = m.Transpose();
    ASSERT_EQ(t.Rows(), m.Cols());
    ASSERT_EQ(t.Cols(), m.Rows());
    for (int i = 1; i <= t.Rows(); ++i)
      for (int j = 1; j <= t.Cols(); ++j) EXPECT_EQ(t[i][j], m[j][i]) << "(" << i << ", " << j << ")";
    EXPECT_EQ(Elements(t.Transpose()), Elements(m));
  }
  EXPECT_TRUE(sink.Messages().empty());
}

TEST(MatrixSubMatrix, CopiesTheBlock) {
  const Matrix m = Numbered(4, 4);
  struct Case {
    const char* name;
    int rowFrom, rowTo, colFrom, colTo;
    Rows expected;
  };
  // Both bounds are inclusive: rows 1 to 3 are 3 − 1 + 1 = 3 rows. Rows 4 to 1 come to −2, which
  // counts as 0 without a report. With rows 1 to 2 and columns 3 to 2, two rows without elements
  // remain.
  const Case cases[] = {
      {"column 4, rows 1 to 3", 1, 3, 4, 4, {{14}, {24}, {34}}},
      {"element (2, 2)", 2, 2, 2, 2, {{22}}},
      {"rotation block", 1, 3, 1, 3, {{11, 12, 13}, {21, 22, 23}, {31, 32, 33}}},
      {"empty: rowTo = rowFrom - 1", 3, 2, 1, 4, {}},
      {"negative size counts as empty", 4, 1, 1, 2, {}},
      {"no columns", 1, 2, 3, 2, {{}, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSink sink;
    EXPECT_EQ(Elements(m.SubMatrix(c.rowFrom, c.rowTo, c.colFrom, c.colTo)), c.expected);
    EXPECT_TRUE(sink.Messages().empty());
  }
}

TEST(MatrixSubMatrix, SourceOutsideTheMatrixIsReportedWithItsIndex) {
  const Matrix m = Numbered(2, 2);
  RecordingSink sink;
  // The block is read row by row. (2, 0) reports the element, (2, 1) is 21, (3, 0) reports the row
  // and then element 0 of the zero row, and (3, 1) reports only the row.
  const Matrix block = m.SubMatrix(2, 3, 0, 1);
  EXPECT_EQ(Elements(block), (Rows{{0, 21}, {0, 0}}));
  EXPECT_EQ(sink.Messages(),
            (Texts{kElementIndex + "0", kRowIndex + "3", kElementIndex + "0", kRowIndex + "3"}));
}

// Bounds at the ends of int: the block's size is found without overflow, a
// size beyond int is reported once and counts as 0, and the source indices
// of a block at INT_MIN or INT_MAX are reported like any other.
TEST(MatrixSubMatrix, ExtremeBoundsReportAndStayDefined) {
  const Matrix m = Numbered(2, 2);
  const std::string tooLarge = "Matrix: Dimension zu groß: ";
  const std::string min = std::to_string(INT_MIN), max = std::to_string(INT_MAX);
  struct Case {
    const char* name;
    int rowFrom, rowTo, colFrom, colTo;
    Rows expected;
    Texts reports;
  };
  // Sizes are to − from + 1, so INT_MIN to 0 is 2147483649 rows and the whole range is 4294967296,
  // both beyond int. Rows 1 to INT_MAX fit into int but are still refused, because a matrix cannot
  // have INT_MAX rows. Reversed bounds give a negative size and stay silent.
  const Case cases[] = {
      {"rows INT_MIN to 0", INT_MIN, 0, 1, 1, {}, {tooLarge + "2147483649 x 1"}},
      {"rows 1 to INT_MAX", 1, INT_MAX, 1, 2, {}, {tooLarge + "2147483647 x 2"}},
      {"everything", INT_MIN, INT_MAX, INT_MIN, INT_MAX, {}, {tooLarge + "4294967296 x 4294967296"}},
      {"columns INT_MIN to INT_MAX", 1, 1, INT_MIN, INT_MAX, {{}}, {tooLarge + "1 x 4294967296"}},
      {"rows INT_MAX down to INT_MIN", INT_MAX, INT_MIN, 1, 2, {}, {}},
      {"row INT_MAX", INT_MAX, INT_MAX, 2, 2, {{0}}, {kRowIndex + max}},
      {"element (INT_MIN, INT_MAX)", INT_MIN, INT_MIN, INT_MAX, INT_MAX, {{0}}, {kRowIndex + min, kElementIndex + max}},
      {"element (2, INT_MIN)", 2, 2, INT_MIN, INT_MIN, {{0}}, {kElementIndex + min}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSink sink;
    const Matrix block = m.SubMatrix(c.rowFrom, c.rowTo, c.colFrom, c.colTo);
    EXPECT_EQ(Elements(block), c.expected);
    EXPECT_EQ(sink.Messages(), c.reports);
  }
}

TEST(MatrixText, OneLineFeedEndedLinePerRow) {
  EXPECT_EQ(Identity(2).ToString(), "(1.000000, 0.000000)\n(0.000000, 1.000000)\n");
  // A tiny negative value is written as 0.000000 without its sign, as in the text of a Vector.
  EXPECT_EQ(MakeMatrix({{-1e-31, 2.5, -3}}).ToString(), "(0.000000, 2.500000, -3.000000)\n");
  EXPECT_EQ(Matrix(0, 3).ToString(), "");
  EXPECT_EQ(Matrix(2, 0).ToString(), "()\n()\n");
  const std::string heap = Matrix(5, 1).ToString();
  EXPECT_EQ(heap, "(0.000000)\n(0.000000)\n(0.000000)\n(0.000000)\n(0.000000)\n");
}

TEST(MatrixOrthogonality, UnitRowsAndColumnsOfASquareMatrix) {
  // The square root of 1/2, so a row or column of two such elements has length 1.
  const double h = 0.7071067811865476;
  const Matrix rotation = Rotation(0.5, -0.3, 1.2);
  struct Case {
    const char* name;
    Matrix m;
    bool orthogonal;
  };
  // Only the shape and the lengths decide, not the angle between rows: {{h, h}, {h, h}} passes
  // although its rows are parallel. Scaling a rotation by 1.000005 moves the lengths by 5e-6,
  // which is accepted, while 2e-5 is not. A not-a-number length must fail, so the comparison has
  // to ask for closeness, not for a deviation that is too large. The 0x0 matrix has no row or
  // column that could fail.
  const Case cases[] = {
      {"3x3 identity", Identity(3), true},
      {"reflection diag(-1, 1, 1)", MakeMatrix({{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}}), true},
      {"parallel unit rows", MakeMatrix({{h, h}, {h, h}}), true},
      {"rotation", rotation, true},
      {"rotation scaled by 1.000005", 1.000005 * rotation, true},
      {"rotation scaled by 1.00002", 1.00002 * rotation, false},
      {"rotation scaled by 0.999995", 0.999995 * rotation, true},
      {"rotation scaled by 0.99998", 0.99998 * rotation, false},
      {"unit rows, columns sqrt(2) and 0", MakeMatrix({{1, 0}, {1, 0}}), false},
      {"unit columns, rows sqrt(2) and 0", MakeMatrix({{1, 1}, {0, 0}}), false},
      {"2x3 with unit rows", MakeMatrix({{1, 0, 0}, {0, 1, 0}}), false},
      {"3x2 with unit columns", MakeMatrix({{1, 0}, {0, 1}, {0, 0}}), false},
      {"not-a-number element", MakeMatrix({{kNaN, 0}, {0, 1}}), false},
      {"6x6 identity (heap)", Identity(6), true},
      {"0x0", Matrix(0, 0), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSink sink;
    EXPECT_EQ(c.m.IsOrthogonal(), c.orthogonal);
    EXPECT_TRUE(sink.Messages().empty());
  }
}

TEST(MatrixOrthogonality, HasUnitRows) {
  RecordingSink sink;
  // Without rows there is nothing to violate the condition.
  EXPECT_TRUE(Matrix(0, 3).HasUnitRows());
  EXPECT_TRUE(MakeMatrix({{0.6, 0.8}, {0, 1}, {1, 0}}).HasUnitRows());
  // One row off by 1e-5 is enough to fail the matrix, while 9.9e-6 in the next check still passes.
  // The limit lies between these two deviations.
  EXPECT_FALSE(MakeMatrix({{0.6, 0.8}, {0, 1.00001}}).HasUnitRows());
  EXPECT_TRUE(MakeMatrix({{0.6, 0.8}, {0, 1.0000099}}).HasUnitRows());
  EXPECT_FALSE(MakeMatrix({{1, 0}, {kNaN, 0}}).HasUnitRows());
  EXPECT_FALSE(Matrix(2, 2).HasUnitRows());
  EXPECT_TRUE(sink.Messages().empty());
}

TEST(VectorOrthogonalComponent, RemovesThePartAlongU) {
  struct Case {
    const char* name;
    Vector v, u;
    Values expected;
  };
  // The part removed is (v·u / u·u)·u, so the length of u cancels out. Against (2, 0, 0) the
  // factor is 2/4 = 0.5, and (1, 1, 0) − (1, 0, 0) leaves (0, 1, 0).
  const Case cases[] = {
      {"(1, 1, 0) against x", MakeVector({1, 1, 0}), MakeVector({1, 0, 0}), {0, 1, 0}},
      {"(1, 1, 0) against 2x", MakeVector({1, 1, 0}), MakeVector({2, 0, 0}), {0, 1, 0}},
      {"already orthogonal", MakeVector({0, 3, 4}), MakeVector({5, 0, 0}), {0, 3, 4}},
      {"parallel", MakeVector({3, 3}), MakeVector({1, 1}), {0, 0}},
      {"heap 6-vector", MakeVector({1, 2, 3, 4, 5, 6}), MakeVector({0, 0, 0, 0, 0, 1}), {1, 2, 3, 4, 5, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSink sink;
    EXPECT_EQ(Elements(c.v.OrthogonalComponent(c.u)), c.expected);
    EXPECT_TRUE(sink.Messages().empty());
  }
}

TEST(VectorOrthogonalComponent, ResultIsOrthogonalToU) {
  // The fixed seed repeats the same vectors in each run with the same standard library, so a
  // failure can be reproduced from n and the trial number.
  std::mt19937 generator(7);
  std::uniform_real_distribution<double> element(-5.0, 5.0);
  for (int n : {2, 3, 4, 7}) {
    for (int trial = 0; trial < 5; ++trial) {
      Vector v(n), u(n);
      for (int i = 1; i <= n; ++i) {
        v[i] = element(generator);
        u[i] = element(generator);
      }
      const Vector w = v.OrthogonalComponent(u);
      EXPECT_NEAR(w.Dot(u), 0.0, 1e-12) << "n = " << n << ", trial " << trial;
      // v − w lies along u.
      const Vector along = v - w;
      // The factor that best expresses v − w as a multiple of u. If v − w really lies along u,
      // subtracting scale · u leaves only rounding errors.
      const double scale = along.Dot(u) / u.Dot(u);
      EXPECT_NEAR((along - scale * u).Norm(), 0.0, 1e-12) << "n = " << n << ", trial " << trial;
    }
  }
}

TEST(VectorOrthogonalComponent, ZeroUGivesNotANumber) {
  RecordingSink sink;
  const Vector w = MakeVector({1, 1, 0}).OrthogonalComponent(Vector(3));
  ASSERT_EQ(w.Dim(), 3);
  // With u = 0 the factor is 0/0, and multiplying it by the zeros of u still gives not-a-number in
  // each element. This case is not reported.
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(std::isnan(w[i])) << "element " << i;
  EXPECT_TRUE(sink.Messages().empty());
}

TEST(VectorOrthogonalComponent, SizeMismatchReportsAndYieldsZeros) {
  RecordingSink sink;
  // Unlike a sum, a mismatch does not go on with missing elements as 0.0: the whole result is
  // zeros. Its size is that of v, so 3 here and 2 in the next check, whatever the size of u.
  EXPECT_EQ(Elements(MakeVector({1, 2, 3}).OrthogonalComponent(MakeVector({1, 0}))), (Values{0, 0, 0}));
  EXPECT_EQ(Elements(MakeVector({1, 2}).OrthogonalComponent(MakeVector({1, 0, 0, 0, 0, 0}))), (Values{0, 0}));
  EXPECT_EQ(sink.Messages(), Repeated("Vector-Dimensionen passen nicht zusammen!!", 2));
}

TEST(MatrixValueSemantics, AssignmentTakesSizeAndElements) {
  RecordingSink sink;
  struct Case {
    const char* name;
    int targetRows, targetCols;
    Matrix source;
  };
  const Case cases[] = {
      {"4x4 onto 2x3", 2, 3, Numbered(4, 4)},
      {"6x5 onto 3x3 (heap onto inline)", 3, 3, Numbered(6, 5)},
      {"2x7 onto 6x5 (inline onto heap)", 6, 5, Numbered(2, 7)},
      {"7x2 onto 5x9 (heap onto heap)", 5, 9, Numbered(7, 2)},
      {"same size", 3, 3, Numbered(3, 3)},
      {"empty onto 2x2", 2, 2, Matrix(0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Matrix target(c.targetRows, c.targetCols);
    // The target starts with −1.0 everywhere, a value no source contains, so an element left over
    // from before the assignment would show.
    for (int i = 1; i <= c.targetRows; ++i)
      for (int j = 1; j <= c.targetCols; ++j) target[i][j] = -1.0;
    const Matrix returned = (target = c.source);
    EXPECT_EQ(target.Rows(), c.source.Rows());
    EXPECT_EQ(target.Cols(), c.source.Cols());
    EXPECT_EQ(Elements(target), Elements(c.source));
    EXPECT_EQ(Elements(returned), Elements(c.source));
    // An empty target has no element (1, 1), and touching it would add a report and break the
    // final check.
    if (target.Rows() > 0 && target.Cols() > 0) {
      target[1][1] = 1000.0;
      EXPECT_NE(c.source[1][1], 1000.0);
    }
  }
  EXPECT_TRUE(sink.Messages().empty());
}

TEST(MatrixValueSemantics, CopiesAreDeepAndSelfAssignmentKeepsTheElements) {
  for (const Matrix& original : {Numbered(3, 2), Numbered(6, 6)}) {
    SCOPED_TRACE(::testing::Message() << original.Rows() << " x " << original.Cols());
    Matrix copy(original);
    copy[1][1] = -5.0;
    EXPECT_EQ(original[1][1], 11.0);

    Matrix self(original);
    Matrix& alias = self;
    // This is a self-assignment through a second name. An operator that released or resized its
    // storage before copying would lose the elements here, so both a small and a heap-sized matrix
    // are tried.
    self = alias;
    EXPECT_EQ(Elements(self), Elements(original));
  }
}

}  // namespace
}  // namespace vantrel
