// The rotation-form C functions (ordinals 22 to 26) on arbitrary doubles,
// counts and form names, unknown ones included. Each input runs twice with
// different sentinels in the outputs: the status is one of 0, 1, -1, -2 and
// the same in both runs; -2 leaves every output as it was; any other status
// writes the same values in both runs; -1 from a conversion leaves some pose
// all not-a-number.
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
const char* const kForms[] = {"pose",      "matrix",        "quaternion", "quaternion-xyzw", "rotation-vector",
                              "euler-ZYX", "euler-xyz-rad", "euler-ZXZ",  "euler-yzy",       "euler-ZZY",
                              "",          "Pose"};
constexpr int kFormCount = sizeof(kForms) / sizeof(kForms[0]);

int Call(int function, const char* a, const char* b, int count, bool weighted, const double* in, double* out) {
  switch (function) {
    case 0:
      return VantrelConvertPoses(a, b, count, in, out);
    case 1:
      return VantrelInterpolatePoses(a, in, in + 16, count, in + 32, out);
    case 2:
      return VantrelMeanPose(a, count, in, weighted ? in + 64 : nullptr, out, out + 16, out + 17);
    default:
      return VantrelPoseDistance(a, in, in + 16, out, out + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const int function = input.NextSmall(3);
  const char* source = kForms[input.NextSmall(kFormCount - 1)];
  const char* target = kForms[input.NextSmall(kFormCount - 1)];
  // Up to 4 poses of 16 values (or 4 fractions, 4 weights) within the 72 inputs.
  const int count = input.NextSmall(6) - 2;
  const bool weighted = input.NextSmall(1) == 1;
  std::vector<double> in(72);
  for (double& value : in) value = input.NextDouble();

  int statuses[2];
  double outputs[2][kOutputs];
  for (int run = 0; run < 2; ++run) {
    for (double& value : outputs[run]) value = kSentinels[run];
    vantrel::fuzzing::ReportLog::Clear();
    statuses[run] = Call(function, source, target, count, weighted, in.data(), outputs[run]);
  }
  const int status = CheckRuns(statuses, outputs);
  if (status == -1) {
    Check(function == 0, "only a conversion has no answer");
    const int width = VantrelFormValueCount(target);
    bool refusedPose = false;
    for (int n = 0; n < count && !refusedPose; ++n) {
      bool all = true;
      for (int k = 0; k < width; ++k) all = all && std::isnan(outputs[0][n * width + k]);
      refusedPose = all;
    }
    Check(refusedPose, "no answer, yet no pose of not-a-number");
  }
  return 0;
}
