// VantrelJacobian, VantrelCheckMove and VantrelCheckProgram on arbitrary
// doubles, switches and capacities, on the example arm with arbitrary poses,
// axes and options or on arbitrary arms. Each input is run twice with
// different sentinels in the outputs: the status is one of 0, -1, -2 and the
// same in both runs; -2 leaves every output as it was; any other status
// writes the same values in both runs, and never a sample beyond the
// capacity. Moves take a few thousand samples at most, so that each input runs
// quickly: most inputs have their values folded into a cell's range, and the
// steps of the others are widened to the size of their values.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "exports/vantrel.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/report_log.h"
#include "fuzz/sentinels.h"

using vantrel::fuzzing::Check;
using vantrel::fuzzing::FuzzInput;
using vantrel::fuzzing::kSentinels;

namespace {

constexpr int kSamples = 64;
constexpr int kOutputs = 16 * 4 + 7 * kSamples;

// examples/arm.json
const double kArm[36] = {150, 600, 115, 620, 100, 450, 185, 35, 154, 350, 130, 350, -185, -155, -130, -350, -130, -350,
                         0,   0,   0,   0,   0,   0,   0,  0,  0,   0,   0,   0,   0,    0,    150,  0,    0,    0};

int Call(int function, const double* arm, const double* in, const double* options, int a, int b, int c, int capacity,
         double* out, int* count) {
  switch (function) {
    case 0:
      return VantrelJacobian(arm, in, a, out, out + 36, out + 37);
    case 1:
      return VantrelCheckMove(arm, in, a, b, c, in + 6, options, out, out + 16, capacity, count);
    default:
      // Up to four moves of eight values each from in + 6.
      return VantrelCheckProgram(arm, in, a, in + 6, capacity % 5, options, out, count);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const int function = input.NextSmall(3);
  const bool exampleArm = input.NextSmall(4) != 0;
  const int optionsKind = input.NextSmall(3);  // NULL, fuzzed, fuzzed steps made positive
  const int a = input.NextSmall(11) - 2;
  const int b = input.NextSmall(4) - 1;
  const int c = input.NextSmall(4) - 1;
  const int capacity = input.NextSmall(kSamples + 3) - 2;
  std::vector<double> arm(kArm, kArm + 36);
  if (!exampleArm) {
    for (double& value : arm) value = input.NextDouble();
  }
  std::vector<double> in(6 + 8 * 4);
  for (double& value : in) value = input.NextDouble();
  // Program moves with valid flags most of the time.
  for (int m = 0; m < 4; ++m) {
    if (input.NextSmall(4) != 0) {
      in[static_cast<std::size_t>(6 + 8 * m)] = input.NextSmall(2);
      in[static_cast<std::size_t>(7 + 8 * m)] = input.NextSmall(2);
    }
  }
  double options[9];
  for (double& value : options) value = input.NextDouble();
  if (optionsKind == 2) {
    options[0] = 0.5 + (options[0] == options[0] && options[0] > 0 && options[0] < 100 ? options[0] : 1.0);
    options[1] = 0.5 + (options[1] == options[1] && options[1] > 0 && options[1] < 100 ? options[1] : 1.0);
  }
  const bool folded = input.NextSmall(4) != 0;
  double largest = 0.0;
  for (double& value : in) {
    if (!std::isfinite(value)) continue;
    if (folded) value = std::fmod(value, 2000.0);
    largest = std::max(largest, std::fabs(value));
  }
  // Raw values always take options, with the steps widened to their size.
  const int kind = folded ? optionsKind : 2;
  if (kind != 0) {
    // However small the values: steps of at least 1 mm and 0.05 degrees, a
    // few thousand samples for the example arm's reach and half a turn.
    const double least[2] = {std::max(largest / 500.0, 1.0), std::max(largest / 500.0, 0.05)};
    for (int i = 0; i < 2; ++i) {
      if (options[i] > 0.0 && options[i] < least[i]) options[i] = least[i];
    }
    if (kind == 2) {
      options[0] = std::max(options[0], least[0]);
      options[1] = std::max(options[1], least[1]);
    }
  }
  const double* optionsPointer = kind == 0 ? nullptr : options;

  int statuses[2];
  int counts[2];
  double outputs[2][kOutputs];
  for (int run = 0; run < 2; ++run) {
    for (double& value : outputs[run]) value = kSentinels[run];
    counts[run] = -99 - run;
    vantrel::fuzzing::ReportLog::Clear();
    statuses[run] =
        Call(function, arm.data(), in.data(), optionsPointer, a, b, c, capacity, outputs[run], &counts[run]);
  }
  const int status = statuses[0];
  Check(status == statuses[1], "the same input gave two statuses");
  Check(status == 0 || status == -1 || status == -2, "a status out of range");
  if (status == -2 || function == 0) Check(counts[0] == -99 && counts[1] == -100, "a count written where none is");
  if (status != -2 && function != 0) Check(counts[0] == counts[1], "two counts for one input");
  for (int i = 0; i < kOutputs; ++i) {
    const bool untouched = outputs[0][i] == kSentinels[0] && outputs[1][i] == kSentinels[1];
    if (status == -2) {
      Check(untouched, "a refused call wrote an output");
    } else if (!untouched) {
      Check(std::memcmp(&outputs[0][i], &outputs[1][i], sizeof(double)) == 0, "an output written in one run only");
    }
  }
  if (function == 1 && status != -2) {
    const int written = counts[0] < capacity ? counts[0] : capacity;
    for (int i = 16 + 7 * (written > 0 ? written : 0); i < kOutputs; ++i) {
      Check(outputs[0][i] == kSentinels[0], "a sample written beyond the capacity");
    }
  }
  return 0;
}
