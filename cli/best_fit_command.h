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
};

void RunBestFit(const BestFitArguments& arguments, const CommonOptions& options);

}  // namespace cli
}  // namespace vantrel
