/*
 * Storage, guarded row access and arithmetic for a matrix held as row vectors. A small matrix
 * lives inside the object; a larger one gets a single heap block from which its rows may borrow
 * their elements, so those rows must let go before the block is freed. The operators build a new
 * matrix and read their operands through the guarded access, which turns mismatched sizes into
 * reports and zeros. The product also has a path that reads elements directly, taken after the
 * sizes have been checked.
 */
#include "numeric/matrix.h"

#include <cmath>
#include <limits>
#include <new>

#include "platform/report_error.h"
#include "platform/text_format.h"

namespace vantrel {

namespace {

// Every row of m still has Cols() elements (a row assigned a vector of another
// length does not).
bool RowsHaveColsElements(const Matrix& m) {
  for (int i = 1; i <= m.Rows(); ++i)
    if (m[i].Dim() != m.Cols()) return false;
  return true;
}

}  // namespace

// The sizes are 64-bit because SubMatrix can arrive at one beyond the int range.
void Matrix::ReportTooLarge(long long rowCount, long long colCount) {
  ReportError(FormatText("Matrix: Dimension zu groß: %lld x %lld", rowCount, colCount));
}

void Matrix::AllocateBlock(int rowCount, int colCount) {
  const size_t slots = static_cast<size_t>(rowCount) + 1;
  const bool heapSlots = rowCount > kInlineRows;
  const bool blockElements = colCount >= Vector::kInlineSlots;
  const size_t most = std::numeric_limits<size_t>::max();
  // Both size checks divide rather than multiply, so the checks themselves cannot wrap. A wrapped
  // product would yield a block too small for the rows placed in it below.
  if (heapSlots && slots > most / sizeof(Vector)) throw std::bad_alloc();
  const size_t slotBytes = heapSlots ? slots * sizeof(Vector) : 0;
  const size_t rowLength = static_cast<size_t>(colCount) + 1;
  if (blockElements && rowLength > (most - slotBytes) / sizeof(double) / slots) throw std::bad_alloc();
  const size_t elementBytes = blockElements ? slots * rowLength * sizeof(double) : 0;
  block = static_cast<char*>(::operator new(slotBytes + elementBytes));
  if (heapSlots) {
    rowVectors = reinterpret_cast<Vector*>(block);
    for (size_t i = 0; i < slots; ++i) new (&rowVectors[i]) Vector();
  }
  rows = rowCount;
  cols = colCount;
  // The elements follow the row slots, or start the block when the slots stay inside the object. A
  // row takes colCount + 1 doubles, one for the unused slot 0: with 20 columns in the block, row 2
  // starts at element 2 * 21 = 42.
  double* elements = reinterpret_cast<double*>(block + slotBytes);
  for (int i = 0; i <= rows; ++i) {
    if (blockElements) {
      rowVectors[i].Borrow(elements + static_cast<size_t>(i) * rowLength, cols);
    } else {
      rowVectors[i].Reset(cols);
    }
  }
}

// The order matters: rows are detached while the block still exists, slots placed in it are
// destroyed by hand because operator delete runs no destructors, and then the memory goes. The row
// count keeps its old value, so Allocate must follow before the matrix is used again.
void Matrix::FreeBlock() {
  // A row assigned a vector of another length has storage of its own, which
  // Detach frees; the rows kept inside the object are left empty.
  for (int i = 0; i <= rows; ++i) rowVectors[i].Detach();
  if (rowVectors != inlineRows) {
    for (int i = 0; i <= rows; ++i) rowVectors[i].~Vector();
  }
  ::operator delete(block);
  block = nullptr;
}

// Equal sizes keep the storage and overwrite the rows in place. The result is a separate deep
// copy, so in (a = b) = c the second assignment changes a temporary, not a.
Matrix Matrix::operator=(const Matrix& other) {
  if (this != &other) {
    if (rows != other.rows || cols != other.cols) {
      Release();
      Allocate(other.rows, other.cols);
    }
    for (int i = 1; i <= rows; ++i) rowVectors[i].CopyFrom(other.rowVectors[i]);
  }
  return *this;
}

// Changeable accesses out of range share one row per matrix, so a second one clears what a
// reference from the first still points to.
Vector& Matrix::OutOfRange(int i) {
  ReportError(FormatText("Matrix: Falscher Index: %d", i));
  // Whatever the caller wrote to the scratch row last time, or assigned to
  // it, is cleared.
  scratchRow.Reset(cols);
  return scratchRow;
}

const Vector& Matrix::OutOfRangeRow(int i) const {
  ReportError(FormatText("Matrix: Falscher Index: %d", i));
  return rowVectors[0];
}

Matrix Matrix::operator+(const Matrix& B) const {
  // The loops follow this matrix's size. For 2 x 2 plus 1 x 2, row 2 of B is reported once for
  // each of its two elements and row 2 of the result equals this matrix's row 2; surplus rows or
  // columns of B are ignored.
  if (rows != B.rows || cols != B.cols) ReportError("+: verschiedene Matrizen-Dimensionen!");
  const Matrix& A = *this;
  Matrix result(rows, cols);
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= cols; ++j) result[i][j] = A[i][j] + B[i][j];
  return result;
}

Matrix Matrix::operator-(const Matrix& B) const {
  if (rows != B.rows || cols != B.cols) ReportError("-: verschiedene Matrizen-Dimensionen!");
  const Matrix& A = *this;
  Matrix result(rows, cols);
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= cols; ++j) result[i][j] = A[i][j] - B[i][j];
  return result;
}

Matrix Matrix::operator*(const Matrix& B) const {
  if (B.rows != cols) ReportError("*: Unvereinbare Matrizen - Dimensionen!");
  const Matrix& A = *this;
  Matrix result(rows, B.cols);
  // Matching sizes alone are not enough: a row assigned a shorter vector would be read past its
  // end here, so such matrices take the guarded loop below.
  if (B.rows == cols && RowsHaveColsElements(A) && RowsHaveColsElements(B)) {
    // Fitting sizes: every index is in range, so the elements are read directly.
    for (int i = 1; i <= rows; ++i) {
      const double* left = rowVectors[i].data;
      double* out = result.rowVectors[i].data;
      for (int j = 1; j <= B.cols; ++j) {
        double sum = 0.0;
        for (int k = 1; k <= cols; ++k) sum = sum + left[k] * B.rowVectors[k].data[j];
        out[j] = sum;
      }
    }
    return result;
  }
  // With a 2 x 3 matrix times a 2 x 2 one, k = 3 asks for a missing row in each of the four sums,
  // giving four reports. If B has more rows than needed, k stops at cols and the rest is not read.
  for (int i = 1; i <= rows; ++i) {
    for (int j = 1; j <= B.cols; ++j) {
      double sum = 0.0;
      for (int k = 1; k <= cols; ++k) sum = sum + A[i][k] * B[k][j];
      result[i][j] = sum;
    }
  }
  return result;
}

Vector operator*(const Matrix& M, const Vector& v) {
  if (v.Dim() != M.Cols()) ReportError("Matrix * Vector: Falsche Dimension");
  Vector result(M.Rows());
  for (int i = 1; i <= M.Rows(); ++i) result[i] = M[i].Dot(v);
  return result;
}

Matrix operator*(double s, const Matrix& M) {
  Matrix result(M.Rows(), M.Cols());
  for (int i = 1; i <= M.Rows(); ++i)
    for (int j = 1; j <= M.Cols(); ++j) result[i][j] = s * M[i][j];
  return result;
}

Matrix operator*(const Matrix& M, double s) { return s * M; }

Matrix Matrix::operator-() const {
  const Matrix& A = *this;
  Matrix result(rows, cols);
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= cols; ++j) result[i][j] = -A[i][j];
  return result;
}

Matrix Matrix::Transpose() const {
  const Matrix& A = *this;
  Matrix result(cols, rows);
  for (int i = 1; i <= cols; ++i)
    for (int j = 1; j <= rows; ++j) result[i][j] = A[j][i];
  return result;
}

Matrix Matrix::SubMatrix(int rowFrom, int rowTo, int colFrom, int colTo) const {
  // The block's size in 64 bits, where rowTo - rowFrom + 1 cannot overflow.
  long long blockRows = static_cast<long long>(rowTo) - rowFrom + 1;
  long long blockCols = static_cast<long long>(colTo) - colFrom + 1;
  if (blockRows >= INT_MAX || blockCols >= INT_MAX) ReportTooLarge(blockRows, blockCols);
  // Set to 0 before the matrix is built, as the constructor would report INT_MAX a second time and
  // larger values do not fit an int. Rows INT_MIN to 0 give 2147483649; rows 3 to 1 give -1, which
  // becomes 0 without a report.
  if (blockRows < 0 || blockRows >= INT_MAX) blockRows = 0;
  if (blockCols < 0 || blockCols >= INT_MAX) blockCols = 0;
  const Matrix& A = *this;
  Matrix result(static_cast<int>(blockRows), static_cast<int>(blockCols));
  // Source index rowFrom + (r - 1) lies between rowFrom and rowTo, so it is an
  // int, and so is the column index.
  for (int r = 1; r <= result.rows; ++r)
    for (int c = 1; c <= result.cols; ++c) result[r][c] = A[rowFrom + (r - 1)][colFrom + (c - 1)];
  return result;
}

std::string Matrix::ToString() const {
  std::string text;
  for (int i = 1; i <= rows; ++i) {
    text += (*this)[i].ToString();
    text += "\n";
  }
  return text;
}

bool Matrix::HasUnitRows() const {
  for (int i = 1; i <= rows; ++i) {
    // A not-a-number length is not within the tolerance either.
    if (!(std::fabs((*this)[i].Norm() - 1.0) < 1e-5)) return false;
  }
  return true;
}

bool Matrix::IsOrthogonal() const {
  const bool square = cols == rows;
  const bool unit = HasUnitRows();
  if (!(square && unit)) return false;
  // The columns are tested as the rows of the transpose. A 2 x 2 matrix with all elements 1/√2
  // passes, although its rows are parallel.
  return Transpose().HasUnitRows();
}

Vector Vector::OrthogonalComponent(const Vector& u) const {
  const int n = dim;
  Vector result(n);
  if (u.Dim() != n) {
    ReportError("Vector-Dimensionen passen nicht zusammen!!");
    return result;
  }
  // P becomes the identity minus u·uᵀ / (u·u), which removes the part along u. For u = (0, 2) and
  // this vector (3, 5), d is 0.25, P[2][2] is 1 - 4 * 0.25 = 0, and the result is (3, 0).
  Matrix P(n, n);
  for (int i = 1; i <= n; ++i) P[i][i] = 1.0;
  // A zero u makes d infinite, and 0 times infinity then turns the elements of P and the result
  // into not-a-number.
  const double d = 1.0 / u.Dot(u);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) P[i][j] = P[i][j] - (u[j] * u[i]) * d;
  return P * (*this);
}

}  // namespace vantrel
