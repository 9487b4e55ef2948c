#pragma once

#include <string>

#include "cli/output_format.h"

namespace vantrel {
namespace cli {

// vantrel tool-point FILE: the tool point from four or more flange poses
// (one X,Y,Z,A,B,C line each, optionally after a label), with its residuals
// and the figures that say how far to trust it.
struct ToolPointArguments {
  std::string path;
  // The tool is fixed in space and the flange carries the part's point.
  bool fixedTool = false;
  double threshold = 0.1;
  double poorSpreadDegrees = 15.0;
  std::string svgPath;
  bool svgGiven = false;
};
int RunToolPoint(const ToolPointArguments& arguments, const CommonOptions& options);

}  // namespace cli
}  // namespace vantrel
