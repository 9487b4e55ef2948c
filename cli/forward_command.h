#pragma once

#include <string>
#include <vector>

#include "cli/output_format.h"

namespace vantrel {
namespace cli {

// The command `vantrel forward`: what its options fill in and the work it does.
// The options are registered in command_registration.cpp.
struct ForwardArguments {
  std::string armPath;
  std::string axes;
  // A list of axes, one set per line (--input), its output and threads.
  std::string input;
  bool inputGiven = false;
  std::string output;
  bool outputGiven = false;
  int jobs = 0;  // 0: the cores available
};

void RunForward(const ForwardArguments& arguments, const CommonOptions& options);

}  // namespace cli
}  // namespace vantrel
