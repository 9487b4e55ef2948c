#pragma once

#include <cmath>

namespace vantrel {

/// True when rows 1 to 3 of a 4×4 matrix m (a Matrix with four full rows, or
/// FrameElements) hold only finite numbers. Reports nothing.
template <class Elements>
bool TopRowsFinite(const Elements& m) {
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 4; ++j)
      if (!std::isfinite(m[i][j])) return false;
  return true;
}

/// Writes the rigid inverse [Rᵀ, Rᵀ·(−t); 0 0 0 1] of m into all 16 elements
/// of result, each sum in the order of the Matrix product (from 0.0,
/// ascending k); the numbers of Frame::Inverse. Only for finite top rows
/// (TopRowsFinite): the compiler may turn x + y·(−z) into x − y·z, which
/// gives the same numbers but may give a not-a-number the other sign than
/// the block operations of Frame::Inverse give. Reports nothing.
template <class Elements, class Result>
void FillRigidInverse(const Elements& m, Result& result) {
  const Elements& M = m;
  const double minusT[4] = {0.0, -M[1][4], -M[2][4], -M[3][4]};
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) result[i][j] = M[j][i];
  }
  for (int i = 1; i <= 3; ++i) {
    double sum = 0.0;
    for (int k = 1; k <= 3; ++k) sum = sum + result[i][k] * minusT[k];
    result[i][4] = sum;
  }
  result[4][1] = 0.0;
  result[4][2] = 0.0;
  result[4][3] = 0.0;
  result[4][4] = 1.0;
}

}  // namespace vantrel
