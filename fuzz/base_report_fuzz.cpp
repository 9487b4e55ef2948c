// VantrelBaseFromPointsReport on arbitrary doubles, counts and thresholds.
// The values are taken bit for bit, or (one switch) folded into a cell's
// range so that most inputs reach the fit. Each input is run twice with
// different sentinels in the outputs: the status is one of 0, 1, -1, -2 and
// the same in both runs; -2 leaves every output as it was, any other status
// writes the same values in both runs; -1 writes not-a-number as the base
// and the residuals; an answer is finite.
#include <cmath>
#include <cstdint>
#include <vector>

#include "exports/vantrel.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/report_log.h"
#include "fuzz/sentinels.h"

using vantrel::fuzzing::Check;
using vantrel::fuzzing::CheckRuns;
using vantrel::fuzzing::FuzzInput;
using vantrel::fuzzing::kSentinels;

namespace {

constexpr int kMostPoints = 8;
constexpr int kOutputs = 6 + 15 + 4 * 2 * kMostPoints + 2 * kMostPoints + 9;

double Folded(double value, double range) { return std::isfinite(value) ? std::fmod(value, range) : value; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  // Counts from -1 to kMostPoints: 0 and -1 are refused.
  const int xCount = input.NextSmall(kMostPoints + 1) - 1;
  const int xyCount = input.NextSmall(kMostPoints + 1) - 1;
  const bool folded = input.NextSmall(1) == 1;
  const bool optional = input.NextSmall(1) == 1;
  double poorSpread = input.NextDouble(), squareness = input.NextDouble();
  if (folded) {
    poorSpread = std::fabs(Folded(poorSpread, 90.0));
    squareness = std::fabs(Folded(squareness, 10.0));
  }
  std::vector<double> in(3 + 6 * kMostPoints);
  for (double& value : in) value = folded ? Folded(input.NextDouble(), 1000.0) : input.NextDouble();
  const double* origin = in.data();
  const double* onX = origin + 3;
  const double* inXY = onX + 3 * kMostPoints;

  int statuses[2];
  double outputs[2][kOutputs];
  for (int run = 0; run < 2; ++run) {
    for (double& value : outputs[run]) value = kSentinels[run];
    double* base = outputs[run];
    double* figures = base + 6;
    double* residuals = figures + 15;
    double* leaveOneOut = residuals + 8 * kMostPoints;
    double* undetermined = leaveOneOut + 2 * kMostPoints;
    statuses[run] = VantrelBaseFromPointsReport(origin, xCount, onX, xyCount, inXY, poorSpread, squareness, base,
                                                figures, optional ? residuals : nullptr,
                                                optional ? leaveOneOut : nullptr, optional ? undetermined : nullptr);
  }
  const int status = CheckRuns(statuses, outputs);
  if (status == -2) return 0;
  const double* base = outputs[0];
  const double* residuals = base + 6 + 15;
  const int count = xCount + xyCount;
  for (int i = 0; i < 6; ++i) {
    Check(status == -1 ? std::isnan(base[i]) : std::isfinite(base[i]), "a base not as its status says");
  }
  Check(status == -1 ? std::isnan(base[6]) : std::isfinite(base[6]), "an rms not as its status says");
  for (int k = 0; optional && k < count; ++k) {
    Check(status == -1 ? std::isnan(residuals[4 * k + 3]) : std::isfinite(residuals[4 * k + 3]),
          "a residual not as its status says");
  }
  return 0;
}
