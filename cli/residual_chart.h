#pragma once

#include <string>
#include <vector>

namespace vantrel {
namespace cli {

// One bar of a residual chart: a measurement's label, its residual length
// and its leave-one-out error (not drawn when not finite).
struct ResidualBar {
  std::string label;
  double residual;
  double leaveOneOut;
};

// An SVG bar chart of the residuals per measurement against a threshold:
// bars within it green, beyond it red, the threshold a dashed line, the
// leave-one-out errors as rings. Values that are not finite are not drawn.
// measurement names what a bar stands for in the legend ("pose", "point").
std::string ResidualChartSvg(const std::string& title, const std::vector<ResidualBar>& bars, double threshold,
                             int precision, const std::string& measurement = "pose");

}  // namespace cli
}  // namespace vantrel
