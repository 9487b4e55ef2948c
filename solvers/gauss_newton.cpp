#include "solvers/gauss_newton.h"

#include <cmath>

#include "numeric/matrix.h"
#include "numeric/report_error.h"

namespace vantrel {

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

  Matrix J(M, n);
  Vector T(M);
  Vector delta(n), Q(n), F0(n), Fj(n), flags(n), S(n), FS(n);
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
    F0 = objective(params, userData, count);
    // A model result of the wrong size is reported by the subtraction; the fit
    // then ends with the last accepted iterate.
    const Vector R = T - F0;
    if (F0.Dim() != M) return;

    for (int j = 1; j <= n; ++j) {
      Q = params;
      Q[j] = Q[j] + 0.05;
      Fj = objective(Q, userData, count);
      const Vector change = Fj - F0;
      if (Fj.Dim() != M) return;
      for (int i = 1; i <= M; ++i) J[i][j] = change[i] * 20.0;
    }

    if (usePivoting != 0) {
      J.SolveLeastSquaresPivoted(delta, R, 0.05, flags);
    } else {
      J.SolveLeastSquares(delta, R, &det);
    }
    const double normR = R.Norm();

    double step = 1.0;
    double normTrial = 0.0;
    bool accepted = false;
    for (int trial = 1; trial <= 6; ++trial) {
      S = params + step * delta;
      FS = objective(S, userData, count);
      const Vector trialResidual = T - FS;
      if (FS.Dim() != M) return;
      normTrial = trialResidual.Norm();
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
