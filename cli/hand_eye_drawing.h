#pragma once

#include <array>
#include <string>
#include <vector>

namespace vantrel {
namespace cli {

// A bar chart of the residual of every pose: the length on top, the degrees
// below, a dashed line at each root mean square; rejected poses in grey.
std::string HandEyeResidualDrawing(const std::string& title, const std::vector<std::array<double, 2>>& residuals,
                                   const std::vector<bool>& rejected, double rmsLength, double rmsDegrees,
                                   int precision);

}  // namespace cli
}  // namespace vantrel
