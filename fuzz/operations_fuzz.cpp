// The C functions from ordinal 6 on, on arbitrary doubles, counts and
// switches. Each input is run twice with different sentinels in the outputs:
// the status is one of 0, 1, -1, -2 and the same in both runs; -2 leaves
// every output as it was, any other status writes the same values in both
// runs, and -1 writes not-a-number values.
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

constexpr int kOutputs = 80;

// One call on the inputs and the output array; returns the status.
int Call(int function, int count, int selector, const double* in, double* out, int* integers) {
  switch (function) {
    case 0:
      return VantrelComposePoses(in, in + 6, out);
    case 1:
      return VantrelInvertPose(in, out);
    case 2:
      return VantrelTransformPoints(in, count, in + 6, out);
    case 3:
      return VantrelPoseToMatrix(in, out);
    case 4:
      return VantrelMatrixToPose(in, out);
    case 5:
      return VantrelBaseFromPoints(in, in + 3, in + 6, out);
    case 6:
      return VantrelBestFit(selector, count, in, in + 36, out, out + 6, out + 18);
    case 7:
      return VantrelToolPoint(count, in, out, out + 3, out + 6);
    case 8:
      return VantrelAxisAngles(in, in + 36, selector, out);
    case 9:
      return VantrelAllAxisAngles(in, in + 36, out, integers);
    case 10:
      return VantrelNearestAxisAngles(in, in + 36, in + 42, selector, out, integers);
    default:
      return VantrelForward(in, in + 36, out);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const int function = input.NextSmall(11);
  // Counts from -2 to 12: the points of TransformPoints and BestFit fit in
  // the 72 inputs, the poses of ToolPoint too.
  const int count = input.NextSmall(14) - 2;
  const int selector = input.NextSmall(10) - 1;
  std::vector<double> in(72);
  for (double& value : in) value = input.NextDouble();

  int statuses[2];
  double outputs[2][kOutputs];
  int integers[2][8];
  for (int run = 0; run < 2; ++run) {
    for (double& value : outputs[run]) value = kSentinels[run];
    for (int& value : integers[run]) value = 99 + run;
    vantrel::fuzzing::ReportLog::Clear();
    statuses[run] = Call(function, count, selector, in.data(), outputs[run], integers[run]);
  }
  const int status = CheckRuns(statuses, outputs);
  for (int i = 0; i < 8 && status == -2; ++i) {
    Check(integers[0][i] == 99 && integers[1][i] == 100, "a refused call wrote a status");
  }
  if (status == -1 && function != 2) {
    Check(std::isnan(outputs[0][0]), "no answer, yet a value");
  }
  return 0;
}
