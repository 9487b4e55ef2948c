#pragma once

#include <string>
#include <vector>

#include "cli/base_fit_run.h"
#include "cli/output_format.h"

namespace vantrel {
namespace cli {

// The command `vantrel base-from-points`: what its options fill in and the work it does.
// The options are registered in command_registration.cpp.
struct BaseArguments {
  // ORIGIN ON_X IN_XY, or nothing with --input.
  std::vector<std::string> points;
  std::string input;
  bool inputGiven = false;
  std::string output;
  bool outputGiven = false;
  std::string svgPath;
  bool svgGiven = false;
  int jobs = 0;  // threads for a list, 0: the cores available
  // --origin, --on-x, --in-xy or --points: the least-squares base.
  BaseFitOptions fit;
};

void RunBaseFromPoints(const BaseArguments& arguments, const CommonOptions& options);

}  // namespace cli
}  // namespace vantrel
