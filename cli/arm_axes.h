#pragma once

#include <string>

#include "cli/output_format.h"
#include "kinematics/arm_geometry.h"

namespace vantrel {
namespace cli {

// Six axis values "A1,A2,A3,A4,A5,A6" in degrees into axes[1] to axes[6];
// axes[0] is set to 0. `what` names the option in the InputError.
void ParseAxes(const std::string& text, const std::string& what, double* axes);

// Axes 1 to 6 as the axis-angles command lists them: per axis its number,
// angle, limits and whether it lies within them.
Json AxesJson(const double* axes, const ArmGeometry& geometry);

// The same as a table: axis, angle, lower, upper, "ok" or "OUTSIDE".
std::string AxesTable(const double* axes, const ArmGeometry& geometry, int precision);

// The three configuration bits in words, for example "reaches over, elbow 2,
// wrist flipped" for 7 and "faces, elbow 1, wrist normal" for 0.
std::string ConfigurationWords(unsigned configuration);

}  // namespace cli
}  // namespace vantrel
