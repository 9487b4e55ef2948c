/*
 * Formats results as aligned text tables or as JSON and warns about numbers that are not finite.
 * Warnings from both routes meet in WarnAboutResult, which prints each distinct text once to
 * standard error and keeps it for the rest of the process. JsonText adds the kept list to its
 * document, so a warning has to be raised before that call to appear there.
 */
#include "cli/output_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>

namespace vantrel {
namespace cli {

std::string Fixed(double value, int precision) {
  // The largest double has 309 digits before the point, which leaves room for about 200 decimals;
  // snprintf cuts off anything longer.
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "%.*f", precision, value);
  // At precision 2, -0.004 prints as "-0.00" and becomes "0.00"; "-inf" holds other characters and
  // keeps its sign.
  std::string text(buffer);
  // A value that rounds to zero is written without a minus sign.
  if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

namespace {

// No lock guards this list, so warnings must not be raised from several threads at once.
std::vector<std::string>& ResultWarnings() {
  static std::vector<std::string> warnings;
  return warnings;
}

// Warns about every number of the document that is not finite, by its path.
void WarnAboutNonFinite(const Json& value, const std::string& path) {
  if (value.is_number_float()) {
    WarnIfNotFinite(path, value.get<double>());
  } else if (value.is_object()) {
    // Paths grow like "moves[2].x"; a key at the top level gets no leading dot.
    for (const auto& item : value.items()) WarnAboutNonFinite(item.value(), path.empty() ? item.key() : path + "." + item.key());
  } else if (value.is_array()) {
    for (std::size_t i = 0; i < value.size(); ++i) WarnAboutNonFinite(value[i], path + "[" + std::to_string(i) + "]");
  }
}

}  // namespace

void WarnIfNotFinite(const std::string& name, double value) {
  if (!std::isfinite(value)) WarnAboutResult(name + " is not a finite number (" + Fixed(value, 0) + ")");
}

void WarnAboutResult(const std::string& text) {
  std::vector<std::string>& warnings = ResultWarnings();
  if (std::find(warnings.begin(), warnings.end(), text) != warnings.end()) return;
  warnings.push_back(text);
  std::cerr << "vantrel: warning: " << text << std::endl;
}

void TextTable::AddRow(std::vector<std::string> cells) { rows_.push_back(std::move(cells)); }

void TextTable::AddPoseRow(const std::string& label, const Pose& pose, int precision) {
  double values[6];
  WritePoseValues(pose, values);
  // The letters rely on WritePoseValues filling the array in the order X, Y, Z, A, B, C.
  for (int i = 0; i < 6; ++i) WarnIfNotFinite(label + " " + "XYZABC"[i], values[i]);
  AddRow({label, Fixed(pose.X, precision), Fixed(pose.Y, precision), Fixed(pose.Z, precision),
          Fixed(pose.A, precision), Fixed(pose.B, precision), Fixed(pose.C, precision)});
}

void TextTable::AddPointRow(const std::string& label, const Point& point, int precision) {
  // Point is indexed from 1, the string of letters from 0.
  for (int i = 1; i <= 3; ++i) WarnIfNotFinite(label + " " + "xyz"[i - 1], point[i]);
  AddRow({label, Fixed(point[1], precision), Fixed(point[2], precision), Fixed(point[3], precision)});
}

std::string TextTable::Render() const {
  std::vector<std::size_t> widths;
  for (const auto& row : rows_) {
    // Rows may differ in length; the widths grow to fit the longest.
    if (widths.size() < row.size()) widths.resize(row.size(), 0);
    for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
  }
  std::string text;
  for (const auto& row : rows_) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) {
      const std::string padding(widths[i] - row[i].size(), ' ');
      if (i > 0) line += "  ";
      // The first column is aligned left and the others right, so numbers of equal precision line
      // up at the decimal point.
      line += i == 0 ? row[i] + padding : padding + row[i];
    }
    // For a line of blanks alone npos + 1 wraps to 0, and the whole line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + "\n";
  }
  return text;
}

Json PoseJson(const Pose& pose) {
  return Json{{"X", pose.X}, {"Y", pose.Y}, {"Z", pose.Z}, {"A", pose.A}, {"B", pose.B}, {"C", pose.C}};
}

Json PointJson(const Point& point) { return Json{{"x", point[1]}, {"y", point[2]}, {"z", point[3]}}; }

std::string JsonText(const Json& document) {
  // Has to run before the list is tested below, because it may add to it.
  WarnAboutNonFinite(document, "");
  // Text that is no UTF-8 (a file name, say) is written with U+FFFD in its place.
  constexpr auto kReplace = Json::error_handler_t::replace;
  // Only an object can take the extra key; any other document is written without the warnings.
  if (ResultWarnings().empty() || !document.is_object()) return document.dump(2, ' ', false, kReplace) + "\n";
  // Works on a copy because the document is const; a "warnings" key already in it is replaced in
  // the output.
  Json withWarnings = document;
  withWarnings["warnings"] = ResultWarnings();
  return withWarnings.dump(2, ' ', false, kReplace) + "\n";
}

}  // namespace cli
}  // namespace vantrel
