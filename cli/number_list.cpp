#include "cli/number_list.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "cli/command_errors.h"

namespace vantrel {
namespace cli {

namespace {

std::string Trimmed(const std::string& text) {
  const char* blanks = " \t\r\n";
  const std::string::size_type first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return std::string();
  const std::string::size_type last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

std::string CountText(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " number" : " numbers");
}

}  // namespace

double ParseNumber(const std::string& text, const std::string& what) {
  const std::string piece = Trimmed(text);
  if (piece.empty()) throw InputError(what + ": a number is missing");
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(piece.c_str(), &end);
  // strtod also accepts "nan", "inf" and hexadecimal forms; only plain finite
  // decimal numbers are coordinates.
  const bool hexadecimal = piece.find_first_of("xX") != std::string::npos;
  if (end != piece.c_str() + piece.size() || hexadecimal || !std::isfinite(value) || errno == ERANGE) {
    throw InputError(what + ": '" + piece + "' is not a number");
  }
  return value;
}

std::vector<double> ParseNumberList(const std::string& text, const std::string& what) {
  std::vector<double> values;
  std::string::size_type start = 0;
  while (true) {
    const std::string::size_type comma = text.find(',', start);
    const std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    values.push_back(ParseNumber(piece, what));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return values;
}

Pose ParsePose(const std::string& text, const std::string& what) {
  const std::vector<double> v = ParseNumberList(text, what);
  if (v.size() != 6) {
    throw InputError(what + ": expected 6 numbers X,Y,Z,A,B,C, got " + CountText(v.size()));
  }
  return Pose(v[0], v[1], v[2], v[3], v[4], v[5]);
}

Point ParsePosition(const std::string& text, const std::string& what) {
  const std::vector<double> v = ParseNumberList(text, what);
  if (v.size() != 3 && v.size() != 6) {
    throw InputError(what + ": expected 3 numbers x,y,z (or a pose of 6), got " + CountText(v.size()));
  }
  return Point(v[0], v[1], v[2]);
}

}  // namespace cli
}  // namespace vantrel
