#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/input_reader.h"
#include "frames/pose.h"
#include "points/point.h"

namespace vantrel {
namespace cli {

using Json = nlohmann::ordered_json;

// The options every command shares. How results are written: an aligned
// table for people, or JSON for scripts. Tables use fixed notation with
// `precision` decimals; JSON carries the full double values so that scripts
// lose nothing. `precisionGiven` tells whether --precision was on the command
// line (pose lists round only then).
struct CommonOptions {
  bool json = false;
  int precision = 6;
  bool precisionGiven = false;
  // --strict: answers noted by NoteStrictViolation end with status 3.
  bool strict = false;
  // Cap on whole-file inputs in bytes (--max-input-bytes).
  std::size_t inputLimit = kDefaultInputLimit;
};

std::string Fixed(double value, int precision);

// Writes "vantrel: warning: TEXT" to standard error (once per text) and keeps
// the text for the "warnings" list of the JSON document.
void WarnAboutResult(const std::string& text);

// Warns "NAME is not a finite number (inf)" when `value` is not finite.
void WarnIfNotFinite(const std::string& name, double value);

// Rows of cells; the first column is aligned left, the others right, each
// column as wide as its widest cell, columns two blanks apart.
class TextTable {
 public:
  void AddRow(std::vector<std::string> cells);
  // A row of a label and the six values of a pose; a value that is not
  // finite gets a warning.
  void AddPoseRow(const std::string& label, const Pose& pose, int precision);
  // A row of a label and the three coordinates of a point, warned likewise.
  void AddPointRow(const std::string& label, const Point& point, int precision);
  std::string Render() const;

 private:
  std::vector<std::vector<std::string>> rows_;
};

Json PoseJson(const Pose& pose);
Json PointJson(const Point& point);

// The JSON text the tool prints: two-blank indentation and a final line feed.
// A value that is not finite is written as null with a warning, and the
// document then ends with a "warnings" list.
std::string JsonText(const Json& document);

}  // namespace cli
}  // namespace vantrel
