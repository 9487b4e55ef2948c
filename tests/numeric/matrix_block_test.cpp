// Matrices with more than four rows or rows longer than four elements keep
// their rows in one heap block; a row assigned a vector of another length
// takes storage of its own. Run under ASan, these cases also check that no
// access leaves the block and nothing leaks or is freed twice.
#include <gtest/gtest.h>

#include <string>

#include "numeric/matrix.h"
#include "numeric/vector.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace {

Matrix Numbered(int rows, int cols) {
  Matrix m(rows, cols);
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= cols; ++j) m[i][j] = 100.0 * i + j;
  return m;
}

void ExpectNumbered(const Matrix& m, int rows, int cols, const std::string& label) {
  ASSERT_EQ(m.Rows(), rows) << label;
  ASSERT_EQ(m.Cols(), cols) << label;
  for (int i = 1; i <= rows; ++i) {
    ASSERT_EQ(m[i].Dim(), cols) << label << ", row " << i;
    for (int j = 1; j <= cols; ++j) ASSERT_EQ(m[i][j], 100.0 * i + j) << label << ", element " << i << ", " << j;
  }
}

TEST(MatrixBlock, SizesInsideAndOutsideTheObjectKeepTheirElements) {
  const int sizes[][2] = {{2, 3}, {4, 4}, {5, 4}, {3, 9}, {10, 7}, {40, 2}, {1, 30}, {0, 9}, {9, 0}};
  for (const auto& size : sizes) {
    const std::string label = std::to_string(size[0]) + " x " + std::to_string(size[1]);
    const Matrix m = Numbered(size[0], size[1]);
    ExpectNumbered(m, size[0], size[1], label);
    const Matrix copy(m);
    ExpectNumbered(copy, size[0], size[1], label + ", copy");
    for (const auto& other : sizes) {
      Matrix assigned = Numbered(other[0], other[1]);
      assigned = m;
      ExpectNumbered(assigned, size[0], size[1], label + ", assigned over " + std::to_string(other[0]));
    }
    Matrix self = m;
    const Matrix& same = self;
    self = same;
    ExpectNumbered(self, size[0], size[1], label + ", assigned to itself");
  }
}

TEST(MatrixBlock, ARowAssignedAnotherLengthGetsItsOwnStorage) {
  for (int cols : {3, 8}) {
    Matrix m = Numbered(6, cols);
    Vector longer(12);
    for (int j = 1; j <= 12; ++j) longer[j] = -j;
    m[2] = longer;
    m[5] = Vector(1);
    EXPECT_EQ(m[2].Dim(), 12);
    EXPECT_EQ(m[2][12], -12.0);
    EXPECT_EQ(m[5].Dim(), 1);
    // The other rows are untouched, and copies take the rows as they are.
    EXPECT_EQ(m[3][cols], 300.0 + cols);
    const Matrix copy(m);
    EXPECT_EQ(copy[2].Dim(), 12);
    EXPECT_EQ(copy[2][7], -7.0);
    EXPECT_EQ(copy[6][1], 601.0);
    // Assigning a matrix of the same size gives every row its length back.
    m = Numbered(6, cols);
    ExpectNumbered(m, 6, cols, "reassigned, " + std::to_string(cols) + " columns");
  }
}

TEST(MatrixBlock, OutOfRangeRowsOfABlockMatrix) {
  testing::RecordingSink sink;
  Matrix m = Numbered(7, 6);
  const Matrix& constant = m;
  EXPECT_EQ(constant[0].Dim(), 6);
  EXPECT_EQ(constant[8][3], 0.0);
  m[9][2] = 5.0;  // the scratch row; no element changes
  ExpectNumbered(m, 7, 6, "after the scratch row");
  EXPECT_EQ(sink.Messages().size(), 3u);
}

}  // namespace
}  // namespace vantrel
