#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vantrel {
namespace cli {

// One data line of a CSV file whose lines may begin with a label.
struct LabelledRow {
  int lineNumber;
  std::string label;  // the line's own label, or "P" and its 1-based position
  bool labelled;      // whether the line had its own label
  std::vector<double> values;
};

// Reads a CSV file ("-" is standard input) whose data lines are `columns`
// numbers, each line optionally after a label (P1,500,0,200,0,0,0); an
// optional header line first. A label is a field that is no number, at most
// 64 characters, without quotes; labels must differ from each other. Throws
// InputError naming the file and the line.
std::vector<LabelledRow> ReadLabelledCsv(const std::string& path, std::size_t columns, std::size_t byteLimit);

}  // namespace cli
}  // namespace vantrel
