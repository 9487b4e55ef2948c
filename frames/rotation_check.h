#pragma once

#include <cmath>

namespace vantrel {

/// True when |√squares − 1| < 1e-5, the unit-length test of
/// Matrix::HasUnitRows, for a sum of squares; false for not-a-number. Squares
/// within 1.99e-5 of 1 always pass (their root lies within 0.996e-5 of 1), so
/// the root is taken only near the tolerance, where it decides.
inline bool HasUnitLength(double squares) {
  if (std::fabs(squares - 1.0) < 1.99e-5) return true;
  return std::fabs(std::sqrt(squares) - 1.0) < 1e-5;
}

/// True when rows 1 to 3, then columns 1 to 3, of the rotation block of a
/// 4×4 matrix m (a Matrix with four full rows, or FrameElements) have length
/// within 1e-5 of 1: SubMatrix(1, 3, 1, 3).IsOrthogonal() without the two
/// temporary matrices, each length summed in the same order. Reports nothing.
template <class Elements>
inline bool RotationBlockIsOrthogonal(const Elements& m) {
  // Unrolled: the fixed indices leave only loads, squares, sums and tests.
#pragma GCC unroll 3
  for (int i = 1; i <= 3; ++i) {
    double sum = 0.0;
#pragma GCC unroll 3
    for (int j = 1; j <= 3; ++j) sum = sum + m[i][j] * m[i][j];
    if (!HasUnitLength(sum)) return false;
  }
#pragma GCC unroll 3
  for (int j = 1; j <= 3; ++j) {
    double sum = 0.0;
#pragma GCC unroll 3
    for (int i = 1; i <= 3; ++i) sum = sum + m[i][j] * m[i][j];
    if (!HasUnitLength(sum)) return false;
  }
  return true;
}

/// Reports "Error [::Frame(Matrix)]: Matrix nicht orthogonal" through
/// ReportError, the check's one report.
void ReportRotationNotOrthogonal();

}  // namespace vantrel
