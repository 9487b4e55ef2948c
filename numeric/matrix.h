#pragma once

#include <climits>
#include <string>

#include "numeric/vector.h"

namespace vantrel {

/// A dynamically sized matrix of doubles held as row Vectors: M[i] is row i
/// and M[i][j] an element, both 1-based; a deep-copying value type (Frame
/// derives from it). Every failed check is reported through ReportError with
/// a German text and the operation goes on with the sizes it was given;
/// nothing is thrown and no access leaves the matrix's own rows and elements.
class Matrix {
 public:
  /// A rowCount × colCount matrix of zeros. Reports nothing for negative
  /// sizes, which count as 0. A size of INT_MAX leaves no int for the unused
  /// slot 0: "Matrix: Dimension zu groß: %d x %d" is reported once with both
  /// sizes, and that size counts as 0 as well.
  Matrix(int rowCount, int colCount) { Allocate(rowCount, colCount); }
  /// A deep copy of other. Reports nothing.
  Matrix(const Matrix& other) {
    Allocate(other.rows, other.cols);
    for (int i = 1; i <= rows; ++i) rowVectors[i].CopyFrom(other.rowVectors[i]);
  }
  /// Releases the rows.
  ~Matrix() { Release(); }

  /// Takes other's size and elements (a matrix assigned to itself stays as it
  /// is) and returns a copy of the assigned matrix. Reports nothing.
  Matrix operator=(const Matrix& other);

  /// Row i, 1-based. An i outside 1 to Rows() reports "Matrix: Falscher
  /// Index: %d" with i, once per access, and yields a scratch row of Cols()
  /// zeros: writing to it, or assigning to it, changes no element.
  Vector& operator[](int i) {
    if (i < 1 || i > rows) return OutOfRange(i);
    return rowVectors[i];
  }
  /// Row i, 1-based, for reading. An i outside 1 to Rows() reports "Matrix:
  /// Falscher Index: %d" with i and yields a row of Cols() zeros that the
  /// matrix keeps and never writes, so constant reads, out of range included,
  /// are safe from any number of threads.
  const Vector& operator[](int i) const {
    if (i < 1 || i > rows) return OutOfRangeRow(i);
    return rowVectors[i];
  }

  /// The number of rows.
  int Rows() const { return rows; }
  /// The number of columns.
  int Cols() const { return cols; }

  /// The elementwise sum, of this matrix's size. Different sizes report "+:
  /// verschiedene Matrizen-Dimensionen!" once; each element outside B is then
  /// reported by the guarded accesses and counts as 0.
  Matrix operator+(const Matrix& B) const;
  /// The elementwise difference this − B, of this matrix's size. Different
  /// sizes report "-: verschiedene Matrizen-Dimensionen!" once; each element
  /// outside B is then reported by the guarded accesses and counts as 0.
  Matrix operator-(const Matrix& B) const;
  /// The product this · B, of size Rows() × B.Cols(); each element a sum from
  /// 0.0 over k = 1 to Cols() in ascending order. B.Rows() other than Cols()
  /// reports "*: Unvereinbare Matrizen - Dimensionen!" once, before any
  /// element report; each element outside B is then reported and counts as 0.
  Matrix operator*(const Matrix& B) const;
  /// The matrix with every element negated. Reports nothing.
  Matrix operator-() const;

  /// The Cols() × Rows() transpose. Reports nothing.
  Matrix Transpose() const;
  /// A copy of rows rowFrom to rowTo and columns colFrom to colTo
  /// (inclusive), of size (rowTo − rowFrom + 1) × (colTo − colFrom + 1); a
  /// negative size counts as 0. Source rows and columns outside this matrix
  /// are reported by the guarded accesses with their index and copied as 0.
  /// A size from INT_MAX up (bounds such as INT_MIN to 0) is reported once as
  /// "Matrix: Dimension zu groß: %lld x %lld" and counts as 0.
  Matrix SubMatrix(int rowFrom, int rowTo, int colFrom, int colTo) const;
  /// Each row's Vector::ToString() followed by a line feed, the last row
  /// included; "" for a matrix without rows. Reports nothing.
  std::string ToString() const;

  /// True when the matrix is square and every row and every column has a
  /// Euclidean length within 1e-5 of 1 (strictly); mutual orthogonality and
  /// the sign of the determinant are not tested, and a not-a-number length
  /// fails. A non-square matrix gives false. Reports nothing.
  bool IsOrthogonal() const;
  /// True when every row has a length within 1e-5 of 1 (strictly), testing
  /// the rows in order and stopping at the first that fails; true for a
  /// matrix without rows. Reports nothing.
  bool HasUnitRows() const;

  /// The inverse, Rows() × Rows(), by Gaussian elimination with partial
  /// pivoting (the first of equally large pivots wins) and back-substitution.
  /// A non-square matrix reports "Invertierung: Keine quadratische Matrix
  /// gegeben!!" first and is inverted as its leading Rows() × Rows() block,
  /// missing columns as zeros. Each column whose pivot is below 1e-30 in
  /// magnitude, or not a number, reports "Invertierung: Matrix ist numerisch
  /// singulär!"; the elimination goes on, so a singular matrix gives infinite
  /// or not-a-number elements. A 0 × 0 matrix gives a 0 × 0 inverse.
  Matrix Inverse() const;

  /// Solves this · x ≈ b (m × n, m ≥ n) in the least-squares sense by
  /// Householder reflections with column pivoting, keeping only the leading
  /// unknowns whose diagonal element of R reaches tol in magnitude (the count
  /// stops at the first below it); the others are set to 0 and flagged.
  /// Writes x[1..n] and flags[1..n] (0.0 determined, 1.0 dropped) and returns
  /// the residual norm. Numerical rank deficiency is not reported. Broken
  /// size limits are reported by index and computed on defined values: each
  /// missing row of a matrix with m < n ("Matrix: Falscher Index: %d", the
  /// row then counts as zeros), each missing entry of b (counts as 0.0), and
  /// each entry of x or flags beyond their size (dropped).
  double SolveLeastSquaresPivoted(Vector& x, const Vector& b, double tol, Vector& flags) const;
  /// Solves this · x ≈ b (m × n, m ≥ n) by Householder reflections with the
  /// columns in their given order, for every unknown. Writes x[1..n], sets
  /// *det (when det is not null) to the product of the absolute diagonal
  /// elements of R and returns the residual norm. A singular system is not
  /// reported: its unknowns come out non-finite or meaningless, with a *det of
  /// 0 or nearly 0. Broken size limits are reported as for
  /// SolveLeastSquaresPivoted.
  double SolveLeastSquares(Vector& x, const Vector& b, double* det) const;
  /// SolveLeastSquaresPivoted for the system this = [A | b], m × (n+1),
  /// without a copy: with m ≥ n this matrix is triangularised in place and
  /// its elements are overwritten. Fewer rows are solved on a copy as
  /// SolveLeastSquaresPivoted does, with its reports. A matrix without
  /// columns reports "Matrix: Keine rechte Seite" and returns 0.0, leaving x
  /// and flags as they are.
  double SolveAugmentedLeastSquaresPivoted(Vector& x, double tol, Vector& flags);
  /// SolveLeastSquares for the system this = [A | b], consumed in place as
  /// SolveAugmentedLeastSquaresPivoted is.
  double SolveAugmentedLeastSquares(Vector& x, double* det);

 private:
  static constexpr int kInlineRows = 4;  // up to 4 rows live inside the object

  void Allocate(int rowCount, int colCount) {
    if (rowCount == INT_MAX || colCount == INT_MAX) ReportTooLarge(rowCount, colCount);
    const int wantedRows = rowCount < 0 || rowCount == INT_MAX ? 0 : rowCount;
    const int wantedCols = colCount < 0 || colCount == INT_MAX ? 0 : colCount;
    rowVectors = inlineRows;
    block = nullptr;
    if (wantedRows > kInlineRows || wantedCols >= Vector::kInlineSlots) {
      rows = 0;
      cols = 0;
      AllocateBlock(wantedRows, wantedCols);
      return;
    }
    rows = wantedRows;
    cols = wantedCols;
    for (int i = 0; i <= rows; ++i) rowVectors[i].Reset(cols);
  }
  void Release() {
    if (block) FreeBlock();
    rowVectors = inlineRows;
  }
  static void ReportTooLarge(long long rowCount, long long colCount);
  // One heap block for what does not fit inside the object: the slots of more
  // than kInlineRows rows, and the elements of rows too long for a Vector's
  // own storage. Throws std::bad_alloc, as new does, when it cannot be had
  // or its size does not fit a size_t; the matrix is then 0 × 0.
  void AllocateBlock(int rowCount, int colCount);
  void FreeBlock();
  // The reports of the guarded row access: the changeable form yields the
  // scratch row reset to Cols() zeros, the constant form the zero row.
  Vector& OutOfRange(int i);
  const Vector& OutOfRangeRow(int i) const;

  Vector* rowVectors;  // rows + 1 slots; slot 0 is the zero row, Cols() zeros
  int rows;
  int cols;
  char* block;  // the heap block of AllocateBlock, or null
  Vector inlineRows[kInlineRows + 1];
  Vector scratchRow;  // what a changeable access out of range yields
};

/// The product M · v, a Vector of M.Rows() elements, element i being
/// M[i].Dot(v). A v whose dimension differs from M.Cols() reports "Matrix *
/// Vector: Falsche Dimension" once, and then each row's scalar product
/// reports "Salarprodukt: Verschiedene Dimensionen".
Vector operator*(const Matrix& M, const Vector& v);
/// The matrix s·M, of M's size. Reports nothing.
Matrix operator*(double s, const Matrix& M);
/// The matrix s·M, the same as s * M. Reports nothing.
Matrix operator*(const Matrix& M, double s);

}  // namespace vantrel
