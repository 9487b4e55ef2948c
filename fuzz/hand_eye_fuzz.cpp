// The hand-eye C functions on arbitrary poses, views, forms, mounts and
// settings. The values are taken bit for bit, or (one switch) folded into
// the range of a cell so that most inputs reach the solver. Each input runs
// twice with different sentinels in the outputs: the status is one of 0, 1,
// -1, -2 and the same in both runs; -2 leaves every output as it was, -1
// writes not-a-number, and every other status writes the same values twice.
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

constexpr int kMostPoses = 12;
// camera 6, target 6, residuals 2 per pose, rms 2, sigma 12.
constexpr int kOutputs = 6 + 6 + 2 * kMostPoses + 2 + 12;

double Folded(double value, double range) { return std::isfinite(value) ? std::fmod(value, range) : value; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const bool robotWorld = input.NextSmall(1) == 1;
  const int mount = input.NextSmall(3) - 1;  // -1 to 2
  const int form = input.NextSmall(4) - 1;   // -1 to 3
  const int count = input.NextSmall(kMostPoses + 2) - 2;
  const int hasAxisValue = input.NextSmall(2);  // 2 is refused
  const bool folded = input.NextSmall(1) == 1;
  double settings[6];
  for (double& value : settings) value = input.NextDouble();
  std::vector<double> poses(6 * kMostPoses), views(16 * kMostPoses);
  for (double& value : poses) value = folded ? Folded(input.NextDouble(), 1000.0) : input.NextDouble();
  for (double& value : views) value = folded ? Folded(input.NextDouble(), 4.0) : input.NextDouble();
  if (folded) {
    settings[0] = std::fabs(Folded(settings[0], 2000.0));
    for (int k = 2; k < 6; ++k) settings[k] = std::fabs(Folded(settings[k], 100.0));
  }

  int statuses[2];
  double outputs[2][kOutputs];
  for (int run = 0; run < 2; ++run) {
    for (double& value : outputs[run]) value = kSentinels[run];
    vantrel::fuzzing::ReportLog::Clear();
    double* out = outputs[run];
    const auto function = robotWorld ? VantrelRobotWorldHandEye : VantrelHandEye;
    statuses[run] = function(mount, form, count, poses.data(), views.data(), settings[0], hasAxisValue, settings[1],
                             settings[2], settings[3], settings[4], out, out + 6, out + 12,
                             out + 12 + 2 * kMostPoses, out + 14 + 2 * kMostPoses);
  }
  const int status = CheckRuns(statuses, outputs);
  if (status == -1) {
    for (int i = 0; i < 12; ++i) Check(std::isnan(outputs[0][i]), "no answer, yet a value");
  }
  if (status >= 0) {
    for (int i = 0; i < 12; ++i) Check(std::isfinite(outputs[0][i]), "an answer that is not finite");
    Check(outputs[0][12 + 2 * kMostPoses] >= 0.0, "a negative rms");
  }
  return 0;
}
