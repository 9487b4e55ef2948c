#pragma once

#include <string>
#include <vector>

#include "cli/output_format.h"

namespace vantrel {
namespace cli {

// The command `vantrel shift base|tool|world`: what its options fill in and the work it does.
// The options are registered in command_registration.cpp.
enum class ShiftSystem { kBase, kTool, kWorld };

struct ShiftArguments {
  // POSE OFFSET [BASE], or with --input only OFFSET [BASE].
  std::vector<std::string> values;
  std::string input;
  bool inputGiven = false;
  std::string output;
  bool outputGiven = false;
  bool tcp = false;
  int jobs = 0;  // threads for a list, 0: the cores available
};

// "base", "tool" or "world".
const char* ShiftSystemName(ShiftSystem system);

void RunShift(ShiftSystem system, const ShiftArguments& arguments, const CommonOptions& options);

}  // namespace cli
}  // namespace vantrel
