#pragma once

#include <string>
#include <vector>

#include "cli/output_format.h"

namespace vantrel {
namespace cli {

// The command `vantrel axis-angles`: what its options fill in and the work it does.
// The options are registered in command_registration.cpp.
struct AxisAnglesArguments {
  std::string armPath;
  std::string target;
  unsigned configuration = 0;
  bool all = false;
  std::string near;
  bool nearGiven = false;
  bool turns = false;
  bool verbose = false;
  // A list of targets, one per line (--input), its output and threads.
  std::string input;
  bool inputGiven = false;
  std::string output;
  bool outputGiven = false;
  int jobs = 0;  // 0: the cores available
  bool configurationPerLine = false;  // --configuration line: each line's seventh number
  bool carry = false;                 // --carry: each line's answer is the next line's --near
};

void RunAxisAngles(const AxisAnglesArguments& arguments, const CommonOptions& options);

}  // namespace cli
}  // namespace vantrel
