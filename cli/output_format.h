#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "frames/pose.h"
#include "points/point.h"

namespace vantrel {
namespace cli {

using Json = nlohmann::ordered_json;

// How results are written: an aligned table for people, or JSON for scripts.
// Tables use fixed notation with `precision` decimals; JSON carries the full
// double values so that scripts lose nothing.
struct OutputOptions {
  bool json = false;
  int precision = 6;
};

std::string Fixed(double value, int precision);

// Rows of cells; the first column is aligned left, the others right, each
// column as wide as its widest cell, columns two blanks apart.
class TextTable {
 public:
  void AddRow(std::vector<std::string> cells);
  // A row of a label and the six values of a pose.
  void AddPoseRow(const std::string& label, const Pose& pose, int precision);
  // A row of a label and the three coordinates of a point.
  void AddPointRow(const std::string& label, const Point& point, int precision);
  std::string Render() const;

 private:
  std::vector<std::vector<std::string>> rows_;
};

Json PoseJson(const Pose& pose);
Json PointJson(const Point& point);

// The JSON text the tool prints: two-blank indentation and a final line feed.
std::string JsonText(const Json& document);

}  // namespace cli
}  // namespace vantrel
