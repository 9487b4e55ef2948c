#pragma once

#include <string>

#include "cli/output_format.h"

namespace vantrel {
namespace cli {

// vantrel base-from-points --origin P --on-x FILE --in-xy FILE, or --points
// FILE (one labelled file): a base fitted to any number of points on its X
// axis and in its XY plane, with the residual of each point.
struct BaseFitOptions {
  std::string origin;
  bool originGiven = false;
  std::string onXPath;
  bool onXGiven = false;
  std::string inXYPath;
  bool inXYGiven = false;
  std::string pointsPath;
  bool pointsGiven = false;
  double threshold = 0.1;
  double poorSpreadDegrees = 15.0;
  double squarenessDegrees = 1.0;
  std::string svgPath;
  bool svgGiven = false;
};

// Whether any option of the fit was given.
inline bool BaseFitRequested(const BaseFitOptions& o) {
  return o.originGiven || o.onXGiven || o.inXYGiven || o.pointsGiven;
}

int RunBaseFit(const BaseFitOptions& arguments, const CommonOptions& options);

}  // namespace cli
}  // namespace vantrel
