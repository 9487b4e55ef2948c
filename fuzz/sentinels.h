#pragma once

#include <cstddef>
#include <cstring>

#include "fuzz/report_log.h"

namespace vantrel {
namespace fuzzing {

// Output values for the two runs of one input, one per run, that no result
// equals by chance: an output the call writes is the same in both runs, one
// it leaves alone still holds its run's sentinel.
constexpr double kSentinels[2] = {-7.25e33, 3.5e-300};

// Checks what the two runs of one input gave: the same status, from -2 to 1;
// no output written by a refused call (-2), and every output written the same
// in both runs. Returns the status.
template <std::size_t kCount>
int CheckRuns(const int (&statuses)[2], const double (&outputs)[2][kCount]) {
  const int status = statuses[0];
  Check(status == statuses[1], "the same input gave two statuses");
  Check(status >= -2 && status <= 1, "a status out of range");
  for (std::size_t i = 0; i < kCount; ++i) {
    const bool untouched = outputs[0][i] == kSentinels[0] && outputs[1][i] == kSentinels[1];
    if (status == -2) {
      Check(untouched, "a refused call wrote an output");
    } else if (!untouched) {
      Check(std::memcmp(&outputs[0][i], &outputs[1][i], sizeof(double)) == 0, "an output written in one run only");
    }
  }
  return status;
}

}  // namespace fuzzing
}  // namespace vantrel
