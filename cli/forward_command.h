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
};

void RunForward(const ForwardArguments& arguments, const CommonOptions& options);

}  // namespace cli
}  // namespace vantrel
