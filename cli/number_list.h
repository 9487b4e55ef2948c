#pragma once

#include <string>
#include <vector>

#include "frames/pose.h"
#include "points/point.h"

namespace vantrel {
namespace cli {

// Reads one decimal number; `what` names the value in the InputError thrown
// for anything that is not a complete, finite number.
double ParseNumber(const std::string& text, const std::string& what);

// Splits "100,0,0,90,0,0" at the commas and reads every piece as a number.
std::vector<double> ParseNumberList(const std::string& text, const std::string& what);

// Six numbers X,Y,Z,A,B,C.
Pose ParsePose(const std::string& text, const std::string& what);

// Three numbers x,y,z, or six (a taught pose whose angles are dropped).
Point ParsePosition(const std::string& text, const std::string& what);

}  // namespace cli
}  // namespace vantrel
