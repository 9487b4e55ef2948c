#pragma once

#include <string>
#include <vector>

#include "cli/output_format.h"

namespace vantrel {
namespace cli {

// The command `vantrel best-fit`: what its options fill in and the work it does.
// The options are registered in command_registration.cpp.
struct BestFitArguments {
  std::string path;
  std::string threshold = "0.1";
  std::string method = "library";
  std::string svgPath;
  bool svgGiven = false;
  bool verbose = false;
  // Labels of pairs to leave out of the fit, one or more per occurrence
  // (comma-separated).
  std::vector<std::string> leaveOut;
  // Show the fit's report: residual vectors, leave-one-out errors, sigmas,
  // condition, spread.
  bool report = false;
  std::string poorSpread = "0";
};

void RunBestFit(const BestFitArguments& arguments, const CommonOptions& options);

}  // namespace cli
}  // namespace vantrel
