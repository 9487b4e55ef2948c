#pragma once

#include <climits>
#include <string>

#include "numeric/vector.h"

namespace vantrel {

// A dynamically sized matrix of doubles held as row Vectors: M[i] is row i,
// M[i][j] an element, both 1-based. A deep-copying value type; a failed check
// is reported through ReportError and the operation goes on.
class Matrix {
 public:
  // rows × cols zeros; negative sizes count as 0. A size of INT_MAX leaves no
  // int for the unused slot 0: "Matrix: Dimension zu groß: %d x %d" is
  // reported once and that size counts as 0 as well.
  Matrix(int rowCount, int colCount) { Allocate(rowCount, colCount); }
  Matrix(const Matrix& other) {
    Allocate(other.rows, other.cols);
    for (int i = 1; i <= rows; ++i) rowVectors[i].CopyFrom(other.rowVectors[i]);
  }
  ~Matrix() { Release(); }

  // Takes other's size and elements; the result is a copy of other.
  Matrix operator=(const Matrix& other);

  // Row i. Out of range: reports "Matrix: Falscher Index: %d"; the changeable
  // form then yields a scratch row set to Cols() zeros (writing to it changes
  // no element), the constant form the zero row of Cols() elements that the
  // matrix keeps in its unused slot 0 and never writes, so constant reads are
  // safe from any number of threads.
  Vector& operator[](int i) {
    if (i < 1 || i > rows) return OutOfRange(i);
    return rowVectors[i];
  }
  const Vector& operator[](int i) const {
    if (i < 1 || i > rows) return OutOfRangeRow(i);
    return rowVectors[i];
  }

  int Rows() const { return rows; }
  int Cols() const { return cols; }

  // A size mismatch is reported once; the result has this matrix's size and
  // the elements outside B are reached through the guarded accesses.
  Matrix operator+(const Matrix& B) const;
  Matrix operator-(const Matrix& B) const;
  // Rows() × B.Cols(), inner length Cols().
  Matrix operator*(const Matrix& B) const;
  Matrix operator-() const;

  Matrix Transpose() const;
  // Copy of rows rowFrom..rowTo and columns colFrom..colTo (inclusive), of
  // (rowTo - rowFrom + 1) × (colTo - colFrom + 1); a negative size counts as
  // 0, and source rows and columns outside this matrix are reported by the
  // guarded accesses and copied as 0. A size from INT_MAX up is reported once
  // as "Matrix: Dimension zu groß: %lld x %lld" and counts as 0.
  Matrix SubMatrix(int rowFrom, int rowTo, int colFrom, int colTo) const;
  // Each row's text followed by a line feed.
  std::string ToString() const;

  // Square, and every row and every column has length within 1e-5 of 1.
  // Mutual orthogonality and the sign of the determinant are not tested.
  bool IsOrthogonal() const;
  bool HasUnitRows() const;

  // Gaussian elimination with partial pivoting, Rows() × Rows(). Reports a
  // non-square matrix (then inverts its leading Rows() × Rows() block, missing
  // columns as zeros) and every column whose pivot is below 1e-30 or NaN.
  Matrix Inverse() const;

  // Householder least squares for this (m × n, m ≥ n) times x ≈ b; both return
  // the residual norm. The pivoted form keeps the leading unknowns whose
  // diagonal reaches tol and marks the others in flags (1.0 = dropped, set 0).
  double SolveLeastSquaresPivoted(Vector& x, const Vector& b, double tol, Vector& flags) const;
  // Unknowns in their given order; *det receives the product of |R's diagonal|.
  double SolveLeastSquares(Vector& x, const Vector& b, double* det) const;

 private:
  static constexpr int kInlineRows = 4;  // up to 4 rows live inside the object

  void Allocate(int rowCount, int colCount) {
    if (rowCount == INT_MAX || colCount == INT_MAX) ReportTooLarge(rowCount, colCount);
    rows = rowCount < 0 || rowCount == INT_MAX ? 0 : rowCount;
    cols = colCount < 0 || colCount == INT_MAX ? 0 : colCount;
    rowVectors = rows <= kInlineRows ? inlineRows : HeapRows(rows);
    for (int i = 0; i <= rows; ++i) rowVectors[i].Reset(cols);
  }
  void Release() {
    if (rowVectors != inlineRows) FreeHeapRows(rowVectors);
    rowVectors = inlineRows;
  }
  static void ReportTooLarge(long long rowCount, long long colCount);
  static Vector* HeapRows(int n);
  static void FreeHeapRows(Vector* slots);
  // The reports of the guarded row access: the changeable form yields the
  // scratch row reset to Cols() zeros, the constant form the zero row.
  Vector& OutOfRange(int i);
  const Vector& OutOfRangeRow(int i) const;

  Vector* rowVectors;  // rows + 1 slots; slot 0 is the zero row, Cols() zeros
  int rows;
  int cols;
  Vector inlineRows[kInlineRows + 1];
  Vector scratchRow;  // what a changeable access out of range yields
};

Vector operator*(const Matrix& M, const Vector& v);
Matrix operator*(double s, const Matrix& M);
Matrix operator*(const Matrix& M, double s);

}  // namespace vantrel
