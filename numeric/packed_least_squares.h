#pragma once

#include "numeric/vector.h"

namespace vantrel {

/// Matrix::SolveAugmentedLeastSquares for an m × (n+1) system [A | b] packed
/// row after row in rows (element (i, j), 1-based, at rows[(i-1)·(n+1) + j-1]),
/// triangularised in place, with the same numbers bit for bit: for a caller
/// that keeps a tall system without a row object per row. Needs m ≥ n ≥ 0
/// and m·(n+1) elements at rows; x gets the n unknowns as there.
double SolvePackedLeastSquares(double* rows, int m, int n, Vector& x, double* det);

/// Matrix::SolveAugmentedLeastSquaresPivoted for a packed system as
/// SolvePackedLeastSquares takes it, with the same numbers bit for bit.
double SolvePackedLeastSquaresPivoted(double* rows, int m, int n, Vector& x, double tol, Vector& flags);

}  // namespace vantrel
