#pragma once

namespace vantrel {
namespace fuzzing {

// Output values for the two runs of one input, one per run, that no result
// equals by chance: an output the call writes is the same in both runs, one
// it leaves alone still holds its run's sentinel.
constexpr double kSentinels[2] = {-7.25e33, 3.5e-300};

}  // namespace fuzzing
}  // namespace vantrel
