/*
 * Parses one typed set of six axis values and renders axes with their limits as JSON or as a text
 * table. Axis arrays here are indexed by axis number, so callers provide seven elements and
 * element 0 is filler. Both renderings use the same per-axis limit test and so agree on every
 * verdict.
 */
#include "cli/arm_axes.h"

#include <vector>

#include "cli/command_errors.h"
#include "cli/number_list.h"
#include "kinematics/axis_values.h"

namespace vantrel {
namespace cli {

namespace {

// Within the limits with the library's tolerance, as the whole-set check
// of the answers judges it.
bool AxisWithin(const double* axes, const ArmGeometry& geometry, int i) {
  // The tolerance widens both ends, so an angle a rounding error past its limit still counts as
  // within. NaN fails both comparisons and counts as outside.
  return geometry.lowerLimits[i] - kLimitTolerance <= axes[i] && axes[i] <= geometry.upperLimits[i] + kLimitTolerance;
}

}  // namespace

void ParseAxes(const std::string& text, const std::string& what, double* axes) {
  const std::vector<double> values = ParseNumberList(text, what);
  // The count is checked before anything is written, so a refused list leaves the caller's array
  // untouched.
  if (values.size() != 6) {
    throw InputError(what + ": expected 6 axis values A1,A2,A3,A4,A5,A6, got " + std::to_string(values.size()) +
                     (values.size() == 1 ? " number" : " numbers"));
  }
  axes[0] = 0.0;
  for (int i = 1; i <= 6; ++i) axes[i] = values[static_cast<std::size_t>(i - 1)];
}

Json AxesJson(const double* axes, const ArmGeometry& geometry) {
  Json list = Json::array();
  for (int i = 1; i <= 6; ++i) {
    list.push_back(Json{{"axis", i},
                        {"angle", axes[i]},
                        {"lower", geometry.lowerLimits[i]},
                        {"upper", geometry.upperLimits[i]},
                        {"withinLimits", AxisWithin(axes, geometry, i)}});
  }
  return list;
}

std::string AxesTable(const double* axes, const ArmGeometry& geometry, int precision) {
  TextTable table;
  table.AddRow({"axis", "angle", "lower", "upper", ""});
  for (int i = 1; i <= 6; ++i) {
    table.AddRow({"A" + std::to_string(i), Fixed(axes[i], precision), Fixed(geometry.lowerLimits[i], precision),
                  Fixed(geometry.upperLimits[i], precision), AxisWithin(axes, geometry, i) ? "ok" : "OUTSIDE"});
  }
  return table.Render();
}

std::string ConfigurationWords(unsigned configuration) {
  // Bits above the lowest three are ignored. For example 5 = 4 + 1 gives "reaches over, elbow 1,
  // wrist flipped".
  return std::string((configuration & 1u) != 0 ? "reaches over" : "faces") +
         ((configuration & 2u) != 0 ? ", elbow 2" : ", elbow 1") +
         ((configuration & 4u) != 0 ? ", wrist flipped" : ", wrist normal");
}

}  // namespace cli
}  // namespace vantrel
