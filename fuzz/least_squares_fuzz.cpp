// Both Householder solvers on random sizes: fewer rows than columns, a short
// right-hand side and too short outputs included. With fitting sizes neither
// makes a report, both write x[1..n] (and the pivoted one flags[1..n], each 0
// or 1) and leave entries beyond n alone.
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_input.h"
#include "fuzz/report_log.h"
#include "fuzz/sentinels.h"
#include "numeric/matrix.h"
#include "numeric/vector.h"

using vantrel::fuzzing::Check;
using vantrel::fuzzing::FuzzInput;
using vantrel::fuzzing::kSentinels;
using vantrel::fuzzing::ReportLog;

namespace {

vantrel::Vector Filled(int n, double value) {
  vantrel::Vector v(n);
  for (int i = 1; i <= n; ++i) v[i] = value;
  return v;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const int m = input.NextSmall(9);
  const int n = input.NextSmall(7);
  const int bDim = input.NextSmall(10);
  const int xDim = input.NextSmall(9);
  const int flagsDim = input.NextSmall(9);
  const double tol = input.NextDouble();
  vantrel::Matrix A(m, n);
  for (int i = 1; i <= m; ++i)
    for (int j = 1; j <= n; ++j) A[i][j] = input.NextDouble();
  vantrel::Vector b(bDim);
  for (int i = 1; i <= bDim; ++i) b[i] = input.NextDouble();
  const bool fitting = m >= n && bDim >= m && xDim >= n && flagsDim >= n;

  // Two runs with different sentinels: written entries agree, untouched ones
  // keep their run's sentinel.
  vantrel::Vector xs[2] = {vantrel::Vector(0), vantrel::Vector(0)};
  vantrel::Vector ps[2] = {vantrel::Vector(0), vantrel::Vector(0)};
  vantrel::Vector flags[2] = {vantrel::Vector(0), vantrel::Vector(0)};
  double residuals[2][2];
  double dets[2];
  for (int run = 0; run < 2; ++run) {
    xs[run] = Filled(xDim, kSentinels[run]);
    ps[run] = Filled(xDim, kSentinels[run]);
    flags[run] = Filled(flagsDim, kSentinels[run]);
    dets[run] = kSentinels[run];
    ReportLog::Clear();
    residuals[run][0] = A.SolveLeastSquares(xs[run], b, &dets[run]);
    residuals[run][1] = A.SolveLeastSquaresPivoted(ps[run], b, tol, flags[run]);
    if (fitting) Check(ReportLog::Texts().empty(), "report with fitting sizes");
  }
  Check(xs[0].Dim() == xDim && ps[0].Dim() == xDim && flags[0].Dim() == flagsDim, "an output changed its size");
  if (!fitting) return 0;
  Check(SameBits(dets[0], dets[1]), "det not written");
  Check(SameBits(residuals[0][0], residuals[1][0]) && SameBits(residuals[0][1], residuals[1][1]),
        "residual depends on the outputs' old contents");
  for (int i = 1; i <= xDim; ++i) {
    const bool solved = i <= n;
    Check(SameBits(xs[0][i], xs[1][i]) == solved, "x entry written or left wrongly");
    Check(SameBits(ps[0][i], ps[1][i]) == solved, "pivoted x entry written or left wrongly");
  }
  for (int i = 1; i <= flagsDim; ++i) {
    const bool solved = i <= n;
    Check(SameBits(flags[0][i], flags[1][i]) == solved, "flag written or left wrongly");
    if (solved) Check(flags[0][i] == 0.0 || flags[0][i] == 1.0, "flag is neither 0 nor 1");
  }
  return 0;
}
