// VantrelBestFitReport on up to 12 pairs of arbitrary points with arbitrary
// weights, left-out indices, threshold and spread. Each input is run twice
// with different sentinels in the outputs: the status is one of 0, 1, -1, -2
// and the same in both runs; -2 leaves every output as it was, any other
// status writes the same values in both runs; -1 writes a not-a-number pose
// and an answer (0 or 1) a finite one.
#include <cmath>
#include <cstdint>

#include "exports/vantrel.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/report_log.h"
#include "fuzz/sentinels.h"

using vantrel::fuzzing::Check;
using vantrel::fuzzing::CheckRuns;
using vantrel::fuzzing::FuzzInput;
using vantrel::fuzzing::kSentinels;

namespace {

constexpr int kMostPairs = 12;
// pose 6, figures 17, residuals 4 per pair, leave-one-out 1 per pair, axes 9.
constexpr int kOutputs = 6 + 17 + 4 * kMostPairs + kMostPairs + 9;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const int method = input.NextSmall(3) - 1;  // -1 to 2
  const int count = input.NextSmall(kMostPairs + 1) - 1;  // -1 to 12
  const bool weighted = input.NextSmall(1) == 1;
  const int leftOutCount = input.NextSmall(4) - 1;  // -1 to 3
  int leftOut[3];
  for (int& index : leftOut) index = input.NextSmall(14) - 1;  // -1 to 13
  const double threshold = input.NextDouble();
  const double poorSpread = input.NextDouble();
  double measured[3 * kMostPairs], reference[3 * kMostPairs], weights[kMostPairs];
  for (double& value : measured) value = input.NextDouble();
  for (double& value : reference) value = input.NextDouble();
  for (double& value : weights) value = input.NextDouble();

  int statuses[2];
  double outputs[2][kOutputs];
  for (int run = 0; run < 2; ++run) {
    for (double& value : outputs[run]) value = kSentinels[run];
    vantrel::fuzzing::ReportLog::Clear();
    double* out = outputs[run];
    statuses[run] = VantrelBestFitReport(method, count, measured, reference, weighted ? weights : nullptr,
                                         leftOutCount, leftOutCount > 0 ? leftOut : nullptr, threshold, poorSpread,
                                         out, out + 6, out + 23, out + 23 + 4 * kMostPairs,
                                         out + 23 + 5 * kMostPairs);
  }
  const int status = CheckRuns(statuses, outputs);
  for (int i = 0; i < 6; ++i) {
    if (status == -1) Check(std::isnan(outputs[0][i]), "no answer, yet a pose value");
    if (status >= 0) Check(std::isfinite(outputs[0][i]), "an answer with a pose value that is not finite");
  }
  if (status >= 0) Check(!std::isnan(outputs[0][6]), "an answer whose rms is not a number");
  return 0;
}
