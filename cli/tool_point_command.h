#pragma once

#include <string>
#include <vector>

#include "cli/output_format.h"

namespace vantrel {
namespace cli {

// The command `vantrel tool-point`: what its options fill in and the work it does.
// The options are registered in command_registration.cpp.
struct ToolPointArguments {
  std::string path;
};

void RunToolPoint(const ToolPointArguments& arguments, const CommonOptions& options);

}  // namespace cli
}  // namespace vantrel
