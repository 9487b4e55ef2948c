#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frames/pose.h"
#include "points/point.h"

namespace vantrel {
namespace cli {

// Reads one number of the tool's grammar (cli/number_grammar.h); `what` names
// the value in the InputError thrown for anything else.
double ParseNumber(std::string_view text, const std::string& what);

// A whole number from `lowest` to `highest`, in decimal digits only.
int ParseWholeNumber(std::string_view text, const std::string& what, int lowest, int highest);

// Splits "100,0,0,90,0,0" at the commas and reads every piece as a number.
std::vector<double> ParseNumberList(std::string_view text, const std::string& what);

// Whether every comma-separated piece of `text` is a number of the grammar.
bool IsNumberList(std::string_view text) noexcept;

// Six numbers X,Y,Z,A,B,C.
Pose ParsePose(std::string_view text, const std::string& what);

// Three numbers x,y,z, or six (a taught pose whose angles are dropped).
Point ParsePosition(std::string_view text, const std::string& what);

}  // namespace cli
}  // namespace vantrel
