// Links the numeric and platform libraries alone and solves a least-squares
// problem: the line y = a + b·x through (0, 1), (1, 3), (2, 5), which fits
// exactly with a = 1, b = 2.
#include <cmath>
#include <cstdio>

#include "numeric/matrix.h"
#include "numeric/vector.h"

int main() {
  vantrel::Matrix A(3, 2);
  vantrel::Vector b(3);
  for (int i = 1; i <= 3; ++i) {
    A[i][1] = 1.0;
    A[i][2] = i - 1;
    b[i] = 1.0 + 2.0 * (i - 1);
  }
  vantrel::Vector x(2), flags(2);
  const double residual = A.SolveLeastSquaresPivoted(x, b, 1e-12, flags);
  const bool solved = std::fabs(x[1] - 1.0) < 1e-12 && std::fabs(x[2] - 2.0) < 1e-12 && residual < 1e-12 &&
                      flags[1] == 0.0 && flags[2] == 0.0;
  std::printf("a = %.17g, b = %.17g, residual %.3g\n", x[1], x[2], residual);
  return solved ? 0 : 1;
}
