#include "solvers/gauss_newton.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <new>
#include <vector>

#include "numeric/packed_least_squares.h"
#include "platform/report_error.h"

namespace vantrel {
namespace {

// What the subtraction of a model result of the wrong size reports.
constexpr const char* kSizeMismatch = "-: verschiedene Dimensionen";

}  // namespace

void GaussNewtonFit(ObjectiveFunction objective, Vector& params, const Point* targets, void* userData, int count,
                    double tolerance, int usePivoting) {
  const int n = params.Dim();
  // 3·count model values must fit a Vector; more points are reported and
  // nothing is fitted.
  if (count > kMaxFitPoints) {
    ReportError("GaussNewton: Zu viele Punkte");
    return;
  }
  // The model must give at least one value per parameter; otherwise nothing
  // is fitted, no target is read and params stay as they are.
  if (count < 1 || 3 * count < n) {
    ReportError("GaussNewton: Zu wenige Punkte fuer die Parameter");
    return;
  }
  const int M = 3 * count;

  // The Jacobian with the residual as its last column, [J | R], its rows
  // packed one after the other (element (i, j) at J[(i-1)·(n+1) + j-1]);
  // each solve triangularises it in place and the next iteration fills it
  // anew.
  const std::size_t width = static_cast<std::size_t>(n) + 1;
  if (static_cast<std::size_t>(M) > std::numeric_limits<std::size_t>::max() / sizeof(double) / width) {
    throw std::bad_alloc();
  }
  std::vector<double> jacobian(static_cast<std::size_t>(M) * width);
  const auto J = [&jacobian, width](int i, int j) -> double& {
    return jacobian[static_cast<std::size_t>(i - 1) * width + static_cast<std::size_t>(j - 1)];
  };
  Vector T(M);
  Vector delta(n), Q(n), flags(n), S(n);
  double det = 0.0;
  int iterations = 0;

  // Stacked targets; a target shorter than 3 is reported by the guarded access.
  for (int i = 1; i <= count; ++i) {
    const Point& target = targets[i];
    T[3 * i - 2] = target[1];
    T[3 * i - 1] = target[2];
    T[3 * i] = target[3];
  }

  for (;;) {
    // The model values F0 wait in the last column while the Jacobian's
    // columns are formed from them; then that column becomes R = T - F0.
    {
      const Vector F0 = objective(params, userData, count);
      // A model result of the wrong size is reported as the subtraction
      // reports it; the fit then ends with the last accepted iterate.
      if (F0.Dim() != M) {
        ReportError(kSizeMismatch);
        return;
      }
      for (int i = 1; i <= M; ++i) J(i, n + 1) = F0[i];
    }
    for (int j = 1; j <= n; ++j) {
      Q = params;
      Q[j] = Q[j] + 0.05;
      const Vector Fj = objective(Q, userData, count);
      if (Fj.Dim() != M) {
        ReportError(kSizeMismatch);
        return;
      }
      for (int i = 1; i <= M; ++i) J(i, j) = (Fj[i] - J(i, n + 1)) * 20.0;
    }
    double sum = 0.0;
    for (int i = 1; i <= M; ++i) {
      const double r = T[i] - J(i, n + 1);
      J(i, n + 1) = r;
      sum = sum + r * r;
    }
    const double normR = std::sqrt(sum);

    if (usePivoting != 0) {
      SolvePackedLeastSquaresPivoted(jacobian.data(), M, n, delta, 0.05, flags);
    } else {
      SolvePackedLeastSquares(jacobian.data(), M, n, delta, &det);
    }

    double step = 1.0;
    double normTrial = 0.0;
    bool accepted = false;
    for (int trial = 1; trial <= 6; ++trial) {
      S = params + step * delta;
      const Vector FS = objective(S, userData, count);
      if (FS.Dim() != M) {
        ReportError(kSizeMismatch);
        return;
      }
      sum = 0.0;
      for (int i = 1; i <= M; ++i) {
        const double r = T[i] - FS[i];
        sum = sum + r * r;
      }
      normTrial = std::sqrt(sum);
      step = step * 0.5;
      if (normTrial < normR) {
        params = S;
        accepted = true;
        break;
      }
    }
    if (!accepted) return;

    iterations = iterations + 1;
    if (std::fabs(normR - normTrial) < tolerance) return;
    if (iterations == 6) return;
  }
}

}  // namespace vantrel
