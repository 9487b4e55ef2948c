/*
 * Finds the point that four poses carry to one place: subtracting the first pose's equations
 * removes the unknown place, leaving nine rows for a least-squares fit.
 */
#include "solvers/tool_point.h"

#include <cmath>

#include "frames/frame.h"
#include "numeric/matrix.h"
#include "points/point.h"

namespace vantrel {
namespace {

constexpr double kPivotTolerance = 0.001;
constexpr double kQualityWeight = 0.6;

}  // namespace

double ToolPointFromFourPoses(const Pose* poses, Vector& x) {
  // Rk·x + tk = R1·x + t1 for k = 2, 3, 4, that is (Rk - R1)·x = t1 - tk.
  Matrix A(9, 3);
  Vector b(9);
  const Matrix R1 = Frame(poses[1]).SubMatrix(1, 3, 1, 3);
  const Point t1(poses[1]);
  for (int k = 2; k <= 4; ++k) {
    const Matrix Rk = Frame(poses[k]).SubMatrix(1, 3, 1, 3);
    const Point tk(poses[k]);
    // Each pose fills three rows; k = 3 writes rows 4 to 6.
    for (int r = 1; r <= 3; ++r) A[3 * (k - 2) + r] = Rk[r] - R1[r];
    for (int r = 1; r <= 3; ++r) b[3 * (k - 2) + r] = -(tk[r] - t1[r]);
  }

  Vector flags(3);
  const double residual = A.SolveLeastSquaresPivoted(x, b, kPivotTolerance, flags);
  // The solve sets dropped coordinates to 0; -1.0 stays distinct because a residual norm is not
  // negative.
  if (flags[1] == 1.0 || flags[2] == 1.0 || flags[3] == 1.0) return -1.0;
  return std::sqrt(kQualityWeight) * residual;
}

}  // namespace vantrel
